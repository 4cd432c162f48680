"""The comment line that opens a field's accessor group in the header: what a
host must know about the field without running `orvexcfg schema`."""

from .cpp import cpp_string

# What a secret's default reads as here, as in the tool's schema listing.
MASKED = "***"


def field_comment(c, f):
    """The summary line, and for a required field a second line saying what
    Check and the writers do with it until it is set."""
    lines = [summary(c, f)]
    behaviour = required_behaviour(c, f)
    if behaviour:
        lines.append("// " + behaviour)
    return tuple(lines)


def summary(c, f):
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


# How a host fills the defaults of a tree it builds in code.
FILL = "ResetToDefault() sets it, orvex::fillRequiredDefaults() in a whole tree"


def required_behaviour(c, f):
    """What an unset required field reads as and how Check and the writers
    treat it: a field that is not set reads as its default, but Check reports
    it all the same, and the writers leave an unset bool out."""
    if not f.required or c.choice:
        return None
    kind = f.kind.runtime
    if kind == "Element":
        return "Check checks it whether it is set or not; the writers write it once it is set."
    if kind == "ElementList":
        return "Check reports it while it is empty."
    if kind == "StringList":
        return None
    reads = read_value(c, f)
    empty = "an empty attribute" if f.attribute else "an empty element"
    if kind == "Bool":
        until = f"reads {reads} and the writers leave it out until then"
    elif f.has_default:
        until = f"reads {reads} until then, and the writers write it, which reads back as set"
    elif kind == "String":
        until = f"reads a null string until then, and the writers write {empty}"
    elif kind == "Enum":
        until = f"reads GetInvalid{f.name}() until then, and the writers write {empty}"
    else:
        until = f"reads {reads} until then, and the writers write {reads}, which reads back as set"
    fill = f" ({FILL})" if f.has_default else ""
    return f"Check reports it until it is set{fill}; {until}."


def read_value(c, f):
    """The value an unset field reads as, as the summary line spells it."""
    if f.has_default:
        return "its default" if f.secret else default_text(f)[len("default "):]
    return {"Bool": "false", "Int": "0", "UInt": "0"}.get(f.kind.runtime, "")
