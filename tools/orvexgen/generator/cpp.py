"""C++ spelling of schema values: string literals, enumerators, comment texts."""

import re


def cpp_string(text):
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\r":
            out.append("\\r")
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20 or ord(ch) > 0x7E:
            out.append("\\x%02x" % ord(ch) if ord(ch) < 0x80 else ch)
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def qstring(text):
    return "QStringLiteral(" + cpp_string(text) + ")" if text is not None else "QString()"


def signed_byte(value):
    return value - 256 if value > 127 else value


def enumerator(enum, key):
    s = re.sub(r"[^A-Za-z0-9_]", "_", key)
    return f"{enum}_{s}"
