"""The comment line that opens a field's accessor group in the header: what a
host must know about the field without running `orvexcfg schema`."""

from .cpp import cpp_string

# What a secret's default reads as here, as in the tool's schema listing.
MASKED = "***"


def field_comment(c, f):
    """'// Required; default 40; range 1..65535.' and so on; always ends in a
    period, so that a text that ends in a backslash cannot continue it."""
    parts = ["required" if f.required else "optional"]
    if f.kind.fits_default is not None:
        parts.append(default_text(f))
    valid = valid_text(c, f)
    if valid:
        parts.append(valid)
    if f.attribute:
        parts.append(f'XML attribute "{f.xml_name}"')
    elif f.xml_name != f.name:
        parts.append(f'XML name "{f.xml_name}"')
    if f.secret:
        parts.append("secret")
    text = "; ".join(parts)
    return "// " + text[0].upper() + text[1:] + "."


def default_text(f):
    if not f.has_default:
        return "no default"
    if f.secret:
        return "default " + MASKED
    d = f.default
    if isinstance(d, bool):
        return "default " + ("true" if d else "false")
    if isinstance(d, str):
        return "default " + cpp_string(d)
    return f"default {d}"


def valid_text(c, f):
    """The values a setter takes: a range, the keys, or a rule; nothing when
    any value of the type will do."""
    if f.low is not None:
        return f"range {f.low}..{f.high}"
    if f.enum is not None:
        return "one of " + " | ".join(c.enums[f.enum])
    return None if f.valid == "any" else f.kind.valid[f.valid]
