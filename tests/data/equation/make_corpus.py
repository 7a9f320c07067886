#!/usr/bin/env python3
"""Writes corpus_basic.txt beside this script: 1,000 distinct one-line formulas of the kind a
help author types, 10 to 120 characters each, from a fixed seed. They use only letters, digits,
punctuation, scripts, groups, entities, named functions, big operators, \\left/\\right and the
\\big family, \\text, variants, spaces, \\color, \\operatorname and style switches; every command
name is checked against the engine's tables. KaTeX reads every line too (bench/eqparse)."""
import pathlib
import random
import re

HERE = pathlib.Path(__file__).resolve().parent
TABLES = HERE.parents[2] / "equation" / "foundations" / "tables"
COUNT = 1000
SEED = 57

LETTERS = list("abcdefghijkmnpqrstuvwxyzABCDFGHKLMNPQRSTUVWXYZ")
INDICES = ["i", "j", "k", "n", "m", "0", "1", "2", "i+1", "n-1", "k+1", "ij", "t"]
POWERS = ["2", "3", "n", "k", "-1", "2n", "n+1", "-x", "T", "*", "\\prime", "p"]
GREEK = ["\\alpha", "\\beta", "\\gamma", "\\delta", "\\epsilon", "\\varepsilon", "\\zeta", "\\eta",
         "\\theta", "\\vartheta", "\\kappa", "\\lambda", "\\mu", "\\nu", "\\xi", "\\pi", "\\rho",
         "\\sigma", "\\tau", "\\phi", "\\varphi", "\\chi", "\\psi", "\\omega", "\\Gamma", "\\Delta",
         "\\Theta", "\\Lambda", "\\Xi", "\\Pi", "\\Sigma", "\\Phi", "\\Psi", "\\Omega"]
BINARY = ["+", "-", "+", "-", "\\times", "\\cdot", "\\pm", "\\mp", "\\cup", "\\cap", "\\circ"]
RELATION = ["=", "=", "=", "<", ">", "\\leq", "\\geq", "\\neq", "\\approx", "\\equiv", "\\sim",
            "\\in", "\\subset", "\\subseteq", "\\to", "\\rightarrow", "\\Rightarrow", "\\propto"]
FUNCTIONS = ["\\sin", "\\cos", "\\tan", "\\log", "\\ln", "\\exp", "\\det", "\\sinh", "\\cosh",
             "\\arctan", "\\arcsin"]
LIMIT_FUNCTIONS = ["\\lim", "\\max", "\\min", "\\sup", "\\inf", "\\limsup"]
BIG_OPERATORS = ["\\sum", "\\sum", "\\prod", "\\int", "\\int", "\\oint", "\\bigcup", "\\bigcap"]
OPERATOR_NAMES = ["rank", "tr", "sgn", "diag", "span", "Var", "Cov", "erf", "supp", "id"]
COLORS = ["red", "blue", "green", "magenta", "cyan", "orange", "gray"]
SETS = ["R", "N", "Z", "Q", "C"]
SPACES = ["\\,", "\\;", "\\quad", "\\qquad", "\\!"]
WORDS = ["for all ", "if ", "otherwise", "where ", "and ", "for ", "as ", "with ", "such that ",
         "almost everywhere", "in the interval ", "for some "]
UNITS = ["m", "s", "kg", "N", "J", "Hz", "km/h"]


def glue(*parts, spaced=False):
    """The parts in a row; a space goes only where a command name would run into a letter,
    unless every part is to be spaced."""
    text = ""
    for part in filter(None, parts):
        if text and (spaced or (re.search(r"\\[A-Za-z]+$", text) and part[0].isalpha())):
            text += " "
        text += part
    return text


class Formula:
    """One formula from rng, built from the parts a help author combines."""

    def __init__(self, rng):
        self.rng = rng

    def pick(self, items):
        return self.rng.choice(items)

    def chance(self, probability):
        return self.rng.random() < probability

    def variable(self):
        if self.chance(0.25):
            return self.pick(GREEK)
        if self.chance(0.1):
            return "\\mathbf{" + self.pick(LETTERS) + "}"
        return self.pick(LETTERS)

    def number(self):
        if self.chance(0.2):
            return f"{self.rng.randint(0, 99)}.{self.rng.randint(0, 99)}"
        return str(self.rng.choice([0, 1, 1, 2, 2, 3, 4, 5, 10, 12, 100, 360]))

    def scripted(self, base):
        roll = self.rng.random()
        if roll < 0.3:
            return base + "_{" + self.pick(INDICES) + "}"
        if roll < 0.55:
            return base + "^{" + self.pick(POWERS) + "}"
        if roll < 0.7:
            return base + "_{" + self.pick(INDICES) + "}^{" + self.pick(POWERS) + "}"
        if roll < 0.75:
            return base + "'"
        if roll < 0.8:
            return base + "_" + self.pick(list("0123ijkn"))
        return base

    def atom(self, depth):
        roll = self.rng.random()
        if depth > 2 or roll < 0.45:
            return self.scripted(self.variable())
        if roll < 0.55:
            return self.number()
        if roll < 0.68:
            return self.function(depth)
        if roll < 0.78:
            return self.delimited(depth)
        if roll < 0.83:
            return self.scripted("\\operatorname{" + self.pick(OPERATOR_NAMES) + "}") + "(" + self.variable() + ")"
        if roll < 0.87:
            return "\\mathbb{" + self.pick(SETS) + "}" + ("^{" + self.pick(["n", "2", "m", "+"]) + "}" if self.chance(0.4) else "")
        if roll < 0.9:
            return self.pick(["\\mathrm{d}" + self.pick(LETTERS), "\\mathrm{i}" + self.variable(), "\\mathrm{const}",
                              "\\mathrm{e}^{" + self.scripted(self.variable()) + "}", "\\mathrm{div}\\,\\mathbf{F}"])
        if roll < 0.92:
            return "\\mathit{" + self.pick(["diff", "err", "out", "in", "tmp"]) + "}"
        if roll < 0.95:
            return "\\color{" + self.pick(COLORS) + "}{" + self.expression(depth + 1, 2) + "}"
        if roll < 0.96:
            return self.number() + "!" if self.chance(0.5) else self.variable() + "!"
        if roll < 0.98:
            return self.pick(["f", "g", "F", "u"]) + "(" + self.pick(LETTERS) + ", " + self.pick(LETTERS) + ")"
        return "e^{" + self.expression(depth + 1, 2) + "}"

    def function(self, depth):
        name = self.pick(FUNCTIONS)
        if name == "\\log" and self.chance(0.4):
            name += "_{" + self.pick(["2", "10", "b"]) + "}"
        elif self.chance(0.2):
            name += "^{" + self.pick(["2", "-1", "n"]) + "}"
        roll = self.rng.random()
        if roll < 0.35:
            return name + " " + self.variable()
        if roll < 0.7:
            return name + "(" + self.expression(depth + 1, 2) + ")"
        return name + "\\left(" + self.expression(depth + 1, 3) + "\\right)"

    def delimited(self, depth):
        inner = self.expression(depth + 1, 3)
        roll = self.rng.random()
        if roll < 0.35:
            text = "\\left(" + inner + "\\right)"
        elif roll < 0.5:
            text = "\\left[" + inner + "\\right]"
        elif roll < 0.62:
            text = "\\left|" + inner + "\\right|"
        elif roll < 0.72:
            text = "\\big(" + inner + "\\big)"
        elif roll < 0.8:
            text = "\\Big[" + inner + "\\Big]"
        elif roll < 0.88:
            text = "(" + inner + ")"
        elif roll < 0.94:
            text = "[" + inner + "]"
        else:
            text = "|" + inner + "|"
        if self.chance(0.3):
            text += "^{" + self.pick(POWERS) + "}"
        return text

    def big_operator(self, depth):
        name = self.pick(BIG_OPERATORS)
        if self.chance(0.25):
            name += self.pick(["\\limits", "\\nolimits"])
        index = self.pick(["i", "k", "j", "n"])
        if name.startswith("\\int") or name.startswith("\\oint"):
            if name.startswith("\\oint"):
                name += "_{" + self.pick(["C", "\\gamma", "\\partial \\Omega", "S"]) + "}"
            elif self.chance(0.7):
                lower, upper = self.pick([("0", "1"), ("0", "\\infty"), ("-\\infty", "\\infty"),
                                          ("a", "b"), ("0", "2\\pi"), ("-1", "1")])
                name += "_{" + lower + "}^{" + upper + "}"
            differential = self.pick(["x", "t", "s", "\\theta", "\\mu"])
            return name + " " + self.expression(depth + 1, 2) + "\\,d" + differential
        if name.startswith("\\bigcup") or name.startswith("\\bigcap"):
            return name + "_{" + index + "\\in " + self.pick(["I", "\\mathbb{N}", "J"]) + "} " + self.scripted(self.pick(["A", "B", "U"]))
        limits = self.pick([(index + "=1", "n"), (index + "=0", "\\infty"), (index + "=1", "N"),
                            (index + "\\in S", None), (index + "=0", "m-1")])
        name += "_{" + limits[0] + "}" + ("^{" + limits[1] + "}" if limits[1] else "")
        return name + " " + self.expression(depth + 1, 2)

    def limit_function(self, depth):
        name = self.pick(LIMIT_FUNCTIONS)
        if name == "\\lim" or name == "\\limsup":
            below = self.pick(["x \\to 0", "n \\to \\infty", "h \\to 0^{+}", "t\\rightarrow\\infty", "k \\to \\infty"])
        else:
            below = self.pick(["i", "x \\in X", "1\\leq i\\leq n", "k", "t>0"])
        return name + "_{" + below + "} " + self.expression(depth + 1, 2)

    def expression(self, depth, terms):
        parts = []
        for index in range(self.rng.randint(1, terms)):
            if index:
                parts.append(self.pick(BINARY))
            roll = self.rng.random()
            if depth < 2 and roll < 0.12:
                parts.append(self.big_operator(depth))
            elif depth < 2 and roll < 0.18:
                parts.append(self.limit_function(depth))
            else:
                term = self.atom(depth)
                if self.chance(0.2) and not term[0].isdigit():
                    term = glue(self.pick(["2", "3", "4", "12", "\\pi", "\\lambda", "a", "k"]), term)
                parts.append(term)
        return self.join(parts)

    def join(self, parts):
        return glue(*parts, spaced=self.chance(0.5))

    def condition(self):
        roll = self.rng.random()
        word = self.pick(WORDS)
        if roll < 0.5:
            return glue("\\text{" + word + "}", self.variable(), self.pick(RELATION), self.expression(2, 2))
        if roll < 0.7:
            return "\\text{" + word.strip() + "}"
        if roll < 0.8:
            return glue(self.variable(), "\\in", "\\mathbb{" + self.pick(SETS) + "}")
        if roll < 0.9:
            lower, upper = self.pick([("0", "1"), ("a", "b"), ("-\\pi", "\\pi"), ("0", "T")])
            return glue(self.variable(), "\\in", "[" + lower + ", " + upper + self.pick(["]", ")"]))
        return "\\text{" + self.number() + " " + self.pick(UNITS) + "}"

    def build(self):
        roll = self.rng.random()
        if roll < 0.08:
            return self.scripted(self.variable()) + "=" + self.number() + "\\," + "\\text{" + self.pick(UNITS) + "}"
        text = self.expression(0, 3)
        for _ in range(self.rng.choice([1, 1, 1, 2])):
            text += " " + self.pick(RELATION) + " " + self.expression(0, 3)
        if self.chance(0.25):
            text = glue(text, self.pick(SPACES), "," if self.chance(0.5) else "", self.condition())
        if self.chance(0.1):
            text = self.pick(["\\displaystyle ", "\\scriptstyle "]) + text
        if self.chance(0.06):
            text = glue(self.pick(SPACES), text)
        return text + ("." if self.chance(0.05) else "")


def table_names():
    """Every command, entity, class entity and macro name the engine knows."""
    names = set()
    for table in ("Commands.inc", "Entities.inc", "ClassEntities.inc", "Macros.inc"):
        text = (TABLES / table).read_text(encoding="utf-8")
        names.update(bytes(name, "ascii").decode("unicode_escape") for name in re.findall(r'^\{"((?:[^"\\]|\\.)*)"', text, re.M))
    return names


def main():
    known = table_names()
    rng = random.Random(SEED)
    formulas, seen = [], set()
    while len(formulas) < COUNT:
        text = Formula(rng).build()
        if not 10 <= len(text) <= 120 or text in seen:
            continue
        unknown = {name for name in re.findall(r"\\([A-Za-z]+|.)", text)} - known
        if unknown:
            raise SystemExit(f"unknown commands {sorted(unknown)} in {text}")
        seen.add(text)
        formulas.append(text)
    (HERE / "corpus_basic.txt").write_text("\n".join(formulas) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
