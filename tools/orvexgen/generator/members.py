"""A member function of a generated class, described once and written twice:
as its declaration in the header and as its definition in the source."""

import re
from dataclasses import dataclass


@dataclass(frozen=True)
class Member:
    """One member function as a template over a field (or class) context.

    Placeholders: {C} the class, {n} the field name, {i} its set-bit index, {V}
    the value type, {I} a list's item type.  A return type that names a type
    nested in the class is qualified with the class in the definition only.
    """

    ret: str
    name: str
    params: str = ""
    body: str | None = None  # None: "= default"; several lines: a block
    const: bool = True
    static: bool = False
    override: bool = False
    init: str = ""  # a constructor's initializer list, with its leading " : "
    block: bool = False  # define it as a block even when its body is one line

    def declaration(self, ctx):
        static = "static " if self.static else ""
        ret = self.ret.format(**ctx) + " " if self.ret else ""
        tail = (" const" if self.const else "") + (" override" if self.override else "")
        return f"    {static}{ret}{self.name.format(**ctx)}({self.params.format(**ctx)}){tail};"

    def definition(self, ctx):
        """The definition's lines.  Default arguments stay in the declaration;
        a parameter the body does not use is left unnamed."""
        qualified = dict(ctx, V=ctx.get("Vq", ctx.get("V")))
        ret = self.ret.format(**qualified) + " " if self.ret else ""
        params = ", ".join(_definition_param(p, self.body or "") for p in _split(self.params.format(**ctx)))
        head = f"{ret}{ctx['C']}::{self.name.format(**ctx)}({params}){' const' if self.const else ''}"
        if self.body is None:
            return [head + " = default;"]
        body = self.body.format(**ctx).splitlines()
        if len(body) == 1 and not self.block:
            return [f"{head} {{ {body[0]} }}"]
        return [head + self.init.format(**ctx), "{"] + ["    " + line for line in body] + ["}"]

    @property
    def multiline(self):
        return self.block or (self.body is not None and "\n" in self.body)


def _split(params):
    return [p.strip() for p in params.split(",")] if params.strip() else []


def _definition_param(param, body):
    param = param.split(" = ")[0]
    m = re.fullmatch(r"(.*[^\w])(\w+)", param)
    used = re.search(rf"\b{m.group(2)}\b", body) is not None
    return param if used else m.group(1).rstrip()
