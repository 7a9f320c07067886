#!/usr/bin/env python3
"""Writes corpus.txt beside this script: one formula a line that together use every command of
the engine's registry, each in a context its kind needs (a dimension after a kern, a matrix
around a rule command), every class entity, accent, stretchy arrow, built-in macro and ignored
command, every environment and plain-TeX matrix command, the matrix property commands inside
matrices, and the edge cases of reading commands, argument lists and matrices that parse.
Scripts and arguments are braced as the native writer writes them, so that a line written and
read again keeps its atoms. The names come from the engine's tables; a kind without a sample
or a name the tables do not know stops the script."""
import pathlib
import re

from make_corpus import TABLES, table_names

HERE = pathlib.Path(__file__).resolve().parent
SIGNATURES = HERE.parents[2] / "equation" / "syntax" / "FunctionScannerSignature.cpp"

# A formula for each command kind; {name} is the command's name.
KIND_SAMPLES = {
    "mftStyleChange": r"\{name} x+\frac{a}{b}",
    "mftSetTextStyle": r"{\{name} Ab1}+c",
    "mftWriteStyle": r"\{name}{A}+\{name}{b}+\{name}{1}",
    "mftFontname": r"\{name}{Latin Modern Math} x+y",
    "mftMathSize": r"{\{name} x}+y",
    "mftMathSizeEx": r"\{name} 2em x+y",
    "mftColor": r"\{name}{red} x+y",
    "mftPageColor": r"\{name}{yellow} x+y",
    "mftLineColor": r"\{name}{blue} \overline{x}",
    "mftAlign": r"\{name} x+y",
    "mftSciptsAlign": r"\{name} x_{1}^{2}",
    "mftPlaceholder": r"a+\{name}",
    "mftClassEntities": r"a\{name}{b}c",
    "mftSizeEntity": r"a\kern 0.5\{name} b",
    "mftRelativeEntity": r"a\raise 0.5\{name}{b}",
    "mftCode": r"\{name}{65}+\{name}{$2211}",
    "mftLimitsPos": r"\sum\{name}_{i=1}^{n} a_{i}",
    "mftStretch": r"\widehat{xyz}\{name}",
    "mftOperator": r"\{name} x",
    "mftSpace": r"a\{name} b",
    "mftBreakSpace": r"a+b\{name} c+d",
    "mftKern": r"a\{name} 3pt b",
    "mftRaiseLower": r"a\{name} 2pt{b}",
    "mftMove": r"a\{name} 2pt{b}",
    "mftDelimiter": r"\left( a \middle| \frac{b}{c} \right)",
    "mftMarchDelimiter": r"\mleft( a \mmiddle| \frac{b}{c} \mright)",
    "mftLargeDelimiter": r"\{name}( a+b",
    "mftLargeDelimiterEx": r"\{name} 2em( a+b",
    "mftBreakProp": r"a\{name}+b",
    "mftPreScript": r"\prescript{a}{b}{X}",
    "mftHRef": r"\href{http://example.com/}{x+y}",
    "mftStatusLine": r"\statusline{status}{x+y}",
    "mftTooltip": r"\{name}{x}{tip}",
    "mftFrac": r"\{name}{a}{b}",
    "mftInfixFunc": r"a\{name} b",
    "mftCommonFrac": r"\commonfrac{1pt}{1}{a}{b}",
    "mftSqrt": r"\sqrt[3]{x}+\sqrt{y}",
    "mftSqrtShift": r"\sqrt[\{name}{2}n]{x}",
    "mftSqrtShiftEx": r"\sqrt[\{name}{2pt}n]{x}",
    "mftBar": r"\{name}{a+b}",
    "mftBoxed": r"\{name}{x}",
    "mftCancel": r"\{name}{x}",
    "mftAccent": r"\{name}{x}",
    "mftMathAccent": r"\mathaccent[$2192]{x}",
    "mftStretchStack": r"\{name}{a}",
    "mftStretchStackEx": r"\stretchstack[$21D2]{a}{b}",
    "mftSet": r"\{name}{a}{b}",
    "mftSetEx": r"\underoverset{a}{b}{c}",
    "mftRule": r"\rule[-2pt]{1em}{4pt}",
    "mftAdvRule": r"a\{name}{1em}{4pt}{2pt}b",
    "mftPaddedBox": r"\paddedbox{2em}{1em}{0.5em}{0.2em}{0pt}{x}",
    "mftPhantom": r"a\{name}{x}b",
    "mftSmash": r"\smash[t]{y}+\smash{g}",
    "mftVCenter": r"\vcenter{x}",
    "mftOverlap": r"\{name}{x}y",
    "mftMatrix": r"\{name}{a & b \\ c & d}",
    "mftEnvBegin": r"\begin{matrix}a & b \\ c & d\end{matrix}",
    "mftEnvEnd": r"\begin{pmatrix}a\end{pmatrix}",
    "mftCaretReturn": r"\begin{matrix}a \{name} b\end{matrix}",
    "mftMatrixProps": r"\begin{matrix}\setmatrixprop{1pt}{2pt}{3pt}{4pt} a & b \\ c & d\end{matrix}",
    "mftMatrixSpacing": r"\begin{matrix}\{name} 2pt a & b \\ c & d\end{matrix}",
    "mftMatrixStyle": r"\begin{matrix}\{name} a & \frac{1}{2} \\ c & d\end{matrix}",
    "mftMatrixLine": r"\begin{matrix}a & b \\ \{name} c & d\end{matrix}",
    "mftMatrixLineEx": r"\begin{matrix}a & b \\ \{name}{2pt} c & d\end{matrix}",
    "mftColumnLine": r"\begin{array}{c|c}\columnline{1}{1pt} a & b\end{array}",
    "mftMatrixShove": r"\begin{multline}a+b \\ \{name} c+d \\ e\end{multline}",
    "mftMathChoice": r"\mathchoice{a}{b}{c}{d}",
    "mftMatrixHolders": r"\begin{matrix}\{name} a & {} \\ {} & d\end{matrix}",
    "mftToggle": r"\toggle{a}{b}\endtoggle",
    "mftEndToggle": r"\toggle[2]{a}{b}{c}\endtoggle",
    "mftFenced": r"\fenced[()|]{a}{b}\endfenced",
    "mftEndFenced": r"\fenced{a}\endfenced",
    "mftVerb": r"\verb|a{b|",
}
# Kinds that no formula can use: no user macros are registered, and an unknown name is an error.
KINDS_WITHOUT_SAMPLE = {"mftUserMacros", "mftUnknown", "mftEntity", "mftClassEntity", "mftMacros",
                        "mftIgnored"}

# Commands whose kind sample does not fit them.
COMMAND_SAMPLES = {
    "matrixlinecolor": r"\begin{array}{c|c}\matrixlinecolor{blue} a & b\\\hline c & d\end{array}",
    "text": r"\text{if } x>0",
    "hbox": r"\hbox{for all } x",
    "mbox": r"\mbox{and} y",
    "fontname": r"{\fontname{Latin Modern Math} x}+{\fontname{default} y}",
    "operatorname": r"\operatorname{rank} A",
    "stretchfenced": r"\stretchfenced| \frac{a}{b} \stretchfenced|",
    "matchfenced": r"\matchfenced| \frac{a}{b} \matchfenced|",
    "bigl": r"\bigl( a \bigr)", "Bigl": r"\Bigl[ a \Bigr]", "biggl": r"\biggl\{ a \biggr\}",
    "Biggl": r"\Biggl\langle a \Biggr\rangle",
    "bigm": r"\big( a \bigm| b \big)", "Bigm": r"\Big( a \Bigm| b \Big)",
    "biggm": r"\bigg( a \biggm| b \bigg)", "Biggm": r"\Bigg( a \Biggm| b \Bigg)",
    "opsizel": r"\opsizel 2em( a \opsizer 2em)", "opsizem": r"\opsize 2em( a \opsizem 2em| b",
    "abovewithdelims": r"a\abovewithdelims() 1pt b", "above": r"a\above 2pt b",
    "atopwithdelims": r"a\atopwithdelims[] b", "overwithdelims": r"a\overwithdelims\langle\rangle b",
    "buildrel": r"\buildrel {a} \over {=}",
    "root": r"\root 3\of{x+1}", "of": r"\root {n}\of{\frac{a}{b}}",
    "boxed": r"\boxed[lr]{x}+\boxed{y}",
    "nobreak": r"a\nobreak[3]+b",
    "break": r"a+b\break[2] c+d",
    "cr": r"\matrix{a \cr b}",
    "newline": r"a+b \newline c+d",
    "\\": r"\begin{matrix}a & b \\[2pt] c & d \\[2] e & f\end{matrix}",
    "eqalign": r"\eqalign{a &= b+c \\ d &= e}",
    "eqalignno": r"\eqalignno{a &= b \\ c &= d}",
    "leqalignno": r"\leqalignno{a &= b \\ c &= d}",
    "displaylines": r"\displaylines{a+b \\ c+d}",
    "case": r"\case{a & x>0 \\ b & x\leq 0}",
    "cases": r"\cases{a & b \\ c & d}",
    "overset": r"\overset{a}{\underset{b}{c}}",
    "underset": r"\underset{n}{\lim}",
    "xcancel": r"\xcancel{x}+\cancel{\frac{a}{b}}",
    "toggle": r"\toggle{a}{b}\endtoggle",
    "shoveright": r"\begin{multline}a+b \\ c+d \\ \shoveright e\end{multline}",
    "showplaceholders": r"\begin{matrix}\showplaceholders a & {} \\ {} & d\end{matrix}",
    "hdashlinex": r"\begin{matrix}a & b \\ \hdashlinex[red]{1pt} c & d\end{matrix}",
    "oddevencolspacing": r"\begin{matrix}\oddevencolspacing a & b & c & d\end{matrix}",
}

# Built-in macros with arguments of their own; the others take x, y and z as their parameters.
MACRO_SAMPLES = {
    "not": r"a\not= b",
    "textcolor": r"\textcolor{red}{x}+y",
    "colorbox": r"\colorbox{yellow}{x}+y",
    "fcolorbox": r"\fcolorbox{red}{yellow}{x}+y",
    "substack": r"\sum_{\substack{i<n \\ j<m}} a_{ij}",
    "sideset": r"\sideset{_{a}}{^{b}}{\sum}",
    "genfrac": r"\genfrac(]{0pt}{0}{a}{b}",
    "cancelto": r"\cancelto{0}{x}",
    "mod": r"a\mod{n}",
    "pod": r"a\pod{n}",
    "pmod": r"a\pmod{n}",
}

IGNORED_SAMPLES = {"tag": r"x\tag{1}", "label": r"x\label{eq}", "eqref": r"x\eqref{eq}",
                   "ref": r"x\ref{eq}", "skew": r"\skew{3}\hat{A}"}

# Bodies of the environments, by their argument shape.
ENVIRONMENT_BODIES = {
    "array": r"\begin{array}{cc}a & b \\ c & d\end{array}",
    "darray": r"\begin{darray}{lr}a & b \\ c & d\end{darray}",
    "subarray": r"\begin{subarray}{c}i<n \\ j<m\end{subarray}",
    "alignat": r"\begin{alignat}{2}a &= b & c &= d \\ e &= f & g &= h\end{alignat}",
    "alignat*": r"\begin{alignat*}{2}a &= b & c &= d\end{alignat*}",
    "alignedat": r"\begin{alignedat}{2}a &= b & c &= d\end{alignedat}",
    "cases": r"\begin{cases}1 & x>0 \\ 0 & x\leq 0\end{cases}",
    "dcases": r"\begin{dcases}\frac{1}{2} & x>0 \\ 0 & x\leq 0\end{dcases}",
}
ALIGNED_ENVIRONMENTS = ("eqnarray", "split", "align", "falign", "aligned")
SINGLE_ENVIRONMENTS = ("equation", "displaymath")

# Edge cases of reading commands, argument lists and matrices that parse.
EDGE_CASES = [
    r"\color{red}x\color{default}y",
    r"\code{65}",
    r"\mathbf{x}+\mathbf{\mathit{x}}",
    r"\text{50\%}",
    r"\nobreak[3]+",
    r"\sum\limits_{i}",
    r"\sqrt[\uproot{3}\leftroot{-2}]{x}",
    r"\boxed[lr]{x}",
    r"\toggle[2]{a}{b}\endtoggle",
    r"\toggle[1]{a}{b}{c}\endtoggle",
    r"\genfrac(]{0pt}{0}{a}{b}",
    r"\fenced[\langle\rangle n,]{a}{b}\endfenced",
    r"\fenced[\alpha\code{65}]{a}\endfenced",
    r"\binom{n}{k}",
    r"a\ b",
    r"\kern 3pt x+\kern{3pt}y",
    r"\sqrt{x}[3]",
    r"\frac\alpha\beta",
    r"\verb|a b|",
    r"\begin{pmatrix}1\end{pmatrix}",
    r"\begin{alignat}{2} a&=b \end{alignat}",
    r"{}^{2}",
    r"x^{}",
    r"x^",
    r"a'",
    r"{x}",
    r"\left( x \right)",
    r"\left. x \right|",
    r"x_{1}^{2}",
    r"\begin{matrix}a & b \\ c & d \\\end{matrix}",
    r"\begin{matrix}a \hline b\end{matrix}",
    r"\begin{matrix}a & b \\ \hline c & d\end{matrix}",
    r"\begin{matrix}a & b \\ \hline\hline c & d \\ \hdashline\end{matrix}",
    r"\begin{matrix}a & b \\ \hline \\[4pt] c & d\end{matrix}",
    r"\begin{matrix}a & \\ & d\end{matrix}",
    r"\begin{pmatrix}a&b\\c&d\end{pmatrix}",
    r"\begin{array}{*{2}{c}|l}1&2&3\end{array}",
    r"\begin{array}{|l|c|}a&b\end{array}",
    r"\begin{array}{l:c.r}a&b&c\end{array}",
    r"\begin{array}[t]{cc}a&b\\c&d\end{array}",
    r"\begin{array}[c]{cc}a&b\\c&d\end{array}",
    r"\begin{array}[b]{cc}a&b\\c&d\end{array}",
    r"\begin{alignedat}[t]{1}a&=b\\c&=d\end{alignedat}",
    r"\begin{subarray}[b]{l}i \\ j\end{subarray}",
    r"\begin{equation}x\end{equation}",
    r"\cases{a&b\\c&d}",
    r"\begin{smallmatrix}1&2\\3&4\end{smallmatrix}",
    r"\matrix[()ct|c|]{a&b}",
    r"\matrix[\[\]lb]{a&b\\c&d}",
    r"\matrix[\{.]{a\\b}",
    r"\case[\{.r]{a & b \\ c & d}",
    r"\begin{align}x &= 1 \\ y &= 2\end{align}",
    r"\begin{align}x+y &= 1 & a &= b \\ z &= 2 & c &= d\end{align}",
    r"\begin{multline}a+b+c \\ d+e \\ f+g\end{multline}",
    r"\begin{matrix}\rowshift 2pt\rowspacing 4pt\colshift 1pt\colspacing 6pt a & b \\ c & d\end{matrix}",
    r"\begin{matrix}\oddcolspacing 2pt\evencolspacing 8pt a & b & c & d\end{matrix}",
    r"\begin{array}{c|c|c}\columnline{2}{2pt} a & b & c \\ \hlinex{2pt} d & e & f\end{array}",
    r"\begin{matrix}\hideplaceholders a & \\ & d\end{matrix}",
    r"\xrightarrow{f}+\xrightarrow[g]{f}",
    r"\xmapsfrom{a}",
    r"\stretchstack[$21A4]{a}{b}",
    r"\stretchstack{}{a}",
    r"\underoverset{a}{b}{\sum}",
    r"\overset{\overset{a}{b}}{c}",
    r"\begin{pmatrix}\begin{matrix}a & b\end{matrix} & c \\ d & e\end{pmatrix}",
    r"\left( \begin{matrix}a \\ b\end{matrix} \right)",
    r"x = \begin{cases}\frac{1}{2} & x>0 \\ \toggle{a}{b}\endtoggle & x\leq 0\end{cases}",
]


def rows(table, pattern):
    """The fields of each row of a table; the first one, a C string, unescaped."""
    text = (TABLES / table).read_text(encoding="utf-8")
    found = [match if isinstance(match, tuple) else (match,) for match in re.findall(pattern, text, re.M)]
    return [(bytes(row[0], "ascii").decode("unicode_escape"),) + row[1:] for row in found]


def environment_names():
    text = SIGNATURES.read_text(encoding="utf-8")
    return re.findall(r'\{u"([A-Za-z*]+)", \{te\w+, (?:true|false), \d\}\}', text)


def kind_lines():
    kinds = re.findall(r"^(mft\w+),$", (TABLES / "FunctionTypes.inc").read_text(encoding="utf-8"), re.M)
    missing = set(kinds) - set(KIND_SAMPLES) - KINDS_WITHOUT_SAMPLE
    if missing:
        raise SystemExit(f"no sample for the kinds {sorted(missing)}")
    lines = []
    for name, kind in rows("Commands.inc", r'^\{"((?:[^"\\]|\\.)*)", (mft\w+), -?\d+\}'):
        lines.append(COMMAND_SAMPLES.get(name, KIND_SAMPLES[kind].replace("{name}", name)))
    return lines


def table_lines():
    lines = [r"\alpha+\infty-\Gamma\leq\aleph_{0}", r"\{ a \} \# \$ \& \_ \%"]
    lines += [rf"a\{name} b" for name, in rows("ClassEntities.inc", r'^\{"(\w+)"')]
    lines += [rf"\{name}{{x}}" for name, in rows("Accents.inc", r'^\{"(\w+)"')]
    arrows = [name for name, in rows("StretchStacks.inc", r'^\{"(\w+)"')]
    lines += [rf"\{name}{{f}}" if index % 2 else rf"\{name}[g]{{f}}" for index, name in enumerate(arrows)]
    for name, count in rows("Macros.inc", r'^\{"(\w+)", (\d)'):
        arguments = "".join("{" + letter + "}" for letter in "xyz"[:int(count)])
        lines.append(MACRO_SAMPLES.get(name, rf"a\{name}{arguments}" if arguments else rf"a\{name} b"))
    for name, _, count in rows("IgnoredCommands.inc", r'^\{"(\w+)", (true|false), (\d)\}'):
        lines.append(IGNORED_SAMPLES.get(name, rf"x\{name}+y"))
    return lines


def environment_lines():
    lines = []
    for name in environment_names():
        base = name.rstrip("*")
        if name in ENVIRONMENT_BODIES:
            lines.append(ENVIRONMENT_BODIES[name])
        elif base in ALIGNED_ENVIRONMENTS:
            lines.append(rf"\begin{{{name}}}a &= b+c \\ d &= e\end{{{name}}}")
        elif base in SINGLE_ENVIRONMENTS:
            lines.append(rf"\begin{{{name}}}x+y\end{{{name}}}")
        else:
            lines.append(rf"\begin{{{name}}}a & b \\ c & d\end{{{name}}}")
    return lines


def main():
    known = table_names() | {name for table in ("Accents.inc", "StretchStacks.inc", "IgnoredCommands.inc")
                             for name, in rows(table, r'^\{"(\w+)"')}
    lines, seen = [], set()
    for line in kind_lines() + table_lines() + environment_lines() + EDGE_CASES:
        if line in seen:
            continue
        unknown = set(re.findall(r"\\([A-Za-z]+|.)", line)) - known
        if unknown:
            raise SystemExit(f"unknown commands {sorted(unknown)} in {line}")
        seen.add(line)
        lines.append(line)
    (HERE / "corpus.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
