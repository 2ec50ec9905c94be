#!/usr/bin/env python3
# Writes the hand-made report fixtures of the results tests (tests/data/app/results)
# in the engine's fixed-column layouts, with values chosen to cover the reader's cases.
# Usage: scripts/make-results-fixtures.py tests/data/app/results
# analysis.ini and graph.par of one-period-parametric are written by hand.
import math, os, sys
MISSING = 999999.0
def E(v, w=15, d=7):
    if v == 0:
        s = "0." + "0"*d + "E+00"
    else:
        a = abs(v); e = math.floor(math.log10(a)) + 1
        m = round(a / 10**e, d)
        if m >= 1: m /= 10; e += 1
        if m < 0.1: m *= 10; e -= 1
        digits = ("%.*f" % (d, m))[2:]
        s = ("-" if v < 0 else "") + "0." + digits + "E" + ("+" if e >= 0 else "-") + "%02d" % abs(e)
    if len(s) > w: return "*"*w
    return s.rjust(w)
def F(v, w, d):
    s = "%.*f" % (d, v)
    if d == 0: s = "%d." % round(v)
    if len(s) > w: return "*"*w
    return s.rjust(w)
def I(v, w):
    s = str(int(v)); return s.rjust(w) if len(s) <= w else "*"*w
def L(b, w): return ("T" if b else "F").rjust(w)
def A(t, w): return t.rjust(w) if len(t) < w else t[:w]
def centred(text, width, field=None):
    if field is not None: text = text.ljust(field)
    l = len(text.rstrip())
    pad = (width - l)//2 if l < width else 0
    return " "*pad + text
def write(path, lines):
    with open(path, "wb") as f:
        for l in lines: f.write(l.encode("latin-1") + b"\r\n")
MONTHS = ["October","November","December","January","February","March","April","May","June","July","August","September"]
LABEL = {}
for i,m in enumerate(MONTHS): LABEL[i+1] = m
LABEL.update({13:"Low pulse count",14:"High pulse count",15:"Low pulse duration",16:"High pulse duration",17:"Fall rate",18:"Rise rate",19:"Number of falls",20:"Number of reversals",21:"1-day minimum",22:"Date of minimum",23:"1-day maximum",24:"Date of maximum",25:"3-day minimum",26:"7-day minimum",27:"30-day minimum",28:"90-day minimum",29:"3-day maximum",30:"7-day maximum",31:"30-day maximum",32:"90-day maximum",33:"Number of zero days",34:"Base flow index"})
for i,m in enumerate(MONTHS): LABEL[35+i] = (m.ljust(10) + "Low Flow")
efc = ["Extreme low peak","Extreme low duration","Extreme low timing","Extreme low freq.","High flow peak","High flow duration","High flow timing","High flow frequency","High flow rise rate","High flow fall rate","Small Flood peak","Small Flood duration","Small Flood timing","Small Flood freq.","Small Flood riserate","Small Flood fallrate","Large flood peak","Large flood duration","Large flood timing","Large flood freq.","Large flood riserate","Large flood fallrate"]
for i,t in enumerate(efc): LABEL[47+i] = t; LABEL[69+i] = t
LABEL[82] = "Small Flood  freq."; LABEL[86] = "Large flood dur."
SHORT = {}
sh1 = ["October   ","November  ","December  ","January   ","February  ","March     ","April     ","May       ","June      ","July      ","August    ","September "]
for i,s in enumerate(sh1): SHORT[i+1]=s
SHORT.update({13:"Lo pulse #",14:"Hi pulse #",15:"Lo pulse L",16:"Hi pulse L",17:"Fall rate ",18:"Rise rate ",19:"Fall #    ",20:"Reversals ",21:"1-day min ",22:"Date min  ",23:"1-day max ",24:"Date max  ",25:"3-day min ",26:"7-day min ",27:"30-day min",28:"90-day min",29:"3-day max ",30:"7-day max ",31:"30-day max",32:"90-day max",33:"Zero days ",34:"Base flow "})
lf = ["Oct lowf  ","Nov lowf  ","Dec lowf  ","Jan lowf  ","Feb lowf  ","Mar  lowf ","Apr  lowf ","May lowf  ","June lowf ","July lowf ","Aug lowf  ","Sept lowf "]
for i,s in enumerate(lf): SHORT[35+i]=s
s1 = ["Xlow1 peak","Xlow1 dur ","Xlow1 time","Xlow1 freq","High1 peak","High1 dur ","High1 time","High1 freq","High1 rise","High1 fall","Sfld1 peak","Sfld1 dur ","Sfld1 time","Sfld1 freq","Sfld1 rise","Sfld1 fall","Lfld1 peak","Lfld1 dur ","Lfld1 time","Lfld1 freq","Lfld1 rise","Lfld1 fall"]
for i,s in enumerate(s1): SHORT[47+i]=s; SHORT[69+i]=s.replace("1","2",1)
SHORT[77]="High2 Rise"
GROUPS = [list(range(1,13)), [21,25,26,27,28,23,29,30,31,32,33,34], [22,24], [13,15,14,16], [18,17,20]]
EFCLOW = list(range(35,47)); SEASON1 = list(range(47,69)); SEASON2 = list(range(69,91))
def columns(two_seasons):
    c = sum(GROUPS, []) + EFCLOW + SEASON1
    return c + SEASON2 if two_seasons else c
def lab(p): return LABEL[p].ljust(20)[:20]

def val(p, k, c=0):
    if (p * 7 + k * 3 + c) % 41 == 5: return MISSING
    x = ((p * 37 + k * 11 + c * 7) % 97 + 1) * 1.2345678 * 10 ** ((p + k + c) % 5 - 2)
    return -x if (p + c) % 13 == 3 else x

class S:
    def __init__(s, **kw): s.__dict__.update(kw)

def season_line(s, blanks=33):
    return " "*blanks + "Season from Julian date" + F(s.window[0],5,0) + "to" + F(s.window[1],5,0)

def head(s, title, field=80, width=103):
    out = [centred(title, width, field), "", centred(s.title, width, 128), ""]
    if s.window: out.append(season_line(s))
    return out

def sco(s):
    par = s.parametric
    out = head(s, "Kro Parametric Scorecard" if par else "Non-Parametric Kro Scorecard")
    out.append("")
    pre, post = s.pre, s.post
    pl = "      Pre-impact period: " + I(pre[0],4) + "-" + I(pre[-1],4) + " (" + I(len(pre),3) + " years)" + " "*10 + \
         "Post-impact period: " + I(post[0] if post else 0,4) + "-" + I(post[-1] if post else pre[-1],4) + " (" + I(len(post),3) + " years)"
    out += [pl, ""]
    labels = ["NormalizationFactor","Mean Annual Flow","Non-Normalized Mean flow","Annual C. V.",
              "Flow Predictability" if par else "Flow predictability","Constancy/Predictability" if par else "Constancy/predictability",
              "% of Floods in 60d period" if par else "% of floods in 60d period","flood-free season"]
    for i, l in enumerate(labels):
        out.append(l.ljust(30) + F(s.summary[i][0],13,2) + " "*24 + F(s.summary[i][1],13,2))
    if par:
        out += ["", "", " "*23 + "       MEAN         " + " COEFF. of VAR.     " + "DEVIATION FACTOR    " + "  DEV. of C.V.      ", "",
                " "*23 + " Pre      " + " Post     " + " Pre      " + " Post     " + "Magnitude " + "   %      " + "Magnitude " + "  %       ", ""]
    else:
        out += ["", " "*23 + "      MEDIANS       " + "  COEFF. of DISP.   " + " DEVIATION FACTOR   " + " SIGNIFICANCE COUNT ",
                " "*23 + "   Pre    " + "   Post   " + "   Pre    " + "   Post   " + " Medians  " + "    C.V.  " + "  Medians " + "    C.V.  "]
    def row(p):
        nums = [val(p, j, 1) for j in range(8)]
        if p % 4 == 1 and not par: nums[6] = 0.0
        if p % 5 == 2 and not par: nums[7] = 0.0
        return lab(p) + "".join(E(x) for x in nums)
    for g, params in enumerate(s.groups_order):
        out.append(" " + A("Parameter Group #%d" % (g+1), 30))
        out += [row(p) for p in params]
        if g == 3 and not par:
            out += [" The low pulse threshold is " + F(s.pulse[0],10,2), " The high pulse threshold is" + F(s.pulse[1],10,2)]
        if par:
            out += ["", " Mean |%| change" + " "*44 + F(12.34 + g,10,1) + " "*10 + F(5.67 + g,10,1), ""]
            if g == 3:
                out += [" The low pulse threshold is " + F(s.pulse[0],10,2), " The high pulse threshold is" + F(s.pulse[1],10,2), ""]
        else:
            out.append("")
    if par: out.append("")
    out.append(" EFC Low Flows" if par else " EFC Low flows")
    out += [row(p) for p in s.efclow]
    out.append("")
    out.append(" EFC First Season Parameters")
    out += [row(p) for p in SEASON1]
    if s.two_seasons:
        out += ["", " EFC Second Season Parameters"] + [row(p) for p in SEASON2] + [""]
    out.append("")
    if par: out.append("")
    th = [("EFC low flow threshold:", 123.4), ("EFC high flow threshold:", 456.7), ("EFC extreme low flow threshold:", MISSING), None,
          ("EFC small flood minimum peak flow:", 7890.0), ("EFC large flood minimum peak flow:", 12345.6)]
    for t in th:
        out.append("" if t is None else " " + A(t[0], 42) + E(t[1]))
    return out

def rva(s):
    par = s.parametric
    out = head(s, "Kro Parametric RVA Scorecard" if par else "Kro Non-Parametric RVA Scorecard")
    out.append("")
    pl = " "*10 + "Pre-impact period: " + I(s.pre[0],4) + "-" + I(s.pre[-1],4) + " "*29 + "Post-impact period: " + I(s.post[0],4) + "-" + I(s.post[-1],4) + " "*10
    pl += ("RVA TARGETS" + " "*6 + "  HYDROLOGIC") if par else ("RVA Categories" + " "*3 + "  Hydrologic")
    out.append(pl)
    def hl(f10, f4): return " "*20 + "".join(f10) + " "*5 + "".join(f4)
    b = " "*10
    if par:
        out.append(hl([b," Coeff. of","       Ran","ge Limits ",b," Coeff. of","       Ran","ge Limits ",b,b], ["ALTERATION",b,b,b]))
        out.append(hl(["     Means","  Variance","       Low","      High","     Means","  Variance","       Low","      High","       Low","      High"], [b,b,b,b]))
        out.append("")
    else:
        out.append(hl([b,b,"       Ran","ge Limits ",b,b,"       Ran","ge Limits ",b,b], ["Alteration",b,b,b]))
        out.append(hl(["   Medians"," Coeff. of","       Low","      High","   Medians"," Coeff. of","       Low","      High","       Low","      High"], ["(Middle   ",b,b,b]))
        out.append(hl([b,"Dispersion",b,b,b,"Dispersion",b,b,b,b], [" Category)",b,b,b]))
        out += ["", ""]
    for g, params in enumerate(s.groups_order):
        out.append(" " + A("Parameter Group #%d" % (g+1), 50))
        out += [lab(p) + "".join(E(val(p, j, 2)) for j in range(11)) for p in params]
        out.append("")
        if g == 3:
            out += [" The low pulse threshold is " + F(s.pulse[0],10,2), " The high pulse threshold is " + F(s.pulse[1],10,2), ""]
        if g == 4:
            out += [""] * (1 if par else 2)
    out.append((" "*25 + "Comparison of Expected and Actual Frequencies") if par else (" "*35 + "Assessment of Hydrologic Alteration"))
    out.append("")
    if par:
        out.append(" "*21 + A("Middle RVA Category",30) + A("Highest RVA Category",30) + A("Lowest RVA Category",30))
    else:
        out.append(" "*21 + "           Middle RVA Category" + "             High RVA Category" + "              Low RVA Category")
    out.append(" "*21 + "  Expected  Observed    Alter." * 3)
    out.append("")
    for g, params in enumerate(s.groups_order):
        out.append(" " + A("Parameter Group #%d" % (g+1), 50))
        out += [" " + lab(p) + "".join(E(val(p, j, 3)) for j in range(9)) for p in params]
        out.append("")
        if g == 4 and not par: out.append("")
    return out

def pct(s):
    out = [centred("Kro Percentile Data", 144, 35), centred(s.title, 144, 128)]
    post = s.post
    out.append(" "*27 + "Pre-impact period: " + I(s.pre[0],4) + "-" + I(s.pre[-1],4) + " (" + I(len(s.pre),3) + " years)" + " "*10 +
               "Post-impact period: " + I(post[0] if post else 0,4) + "-" + I(post[-1] if post else s.pre[-1],4) + " (" + I(len(post),3) + " years)")
    if s.window: out.append(season_line(s, 54))
    out.append("")
    out.append(" "*44 + "Pre-Impact " + " "*49 + "Post-Impact")
    six = ["   10%    ","   25%    ","   50%    ","   75%    ","   90%    ","(75-25)/50"]
    out.append(" "*23 + "".join(six) * 2)
    blocks = [(" " + A("Parameter Group #%d" % (g+1), 30), params) for g, params in enumerate(s.groups_order)]
    blocks += [(" EFC Monthly Low Flows", s.efclow), (" EFC First Season Flow Parameters", SEASON1)]
    if s.two_seasons: blocks.append((" EFC Second Season Flow Parameters", SEASON2))
    for title, params in blocks:
        out += ["", title] + [lab(p) + "".join(E(val(p, j, 4)) for j in range(12)) for p in params]
    return out

def annual_value(y, p): return val(p, y % 17, 5)

def ann(s):
    cols = s.columns
    out = [centred("Kro Annual Summary Statistics", 144, 80), centred(s.title, 144, 128), "", ""]
    out.append(A("   Year   ", 12) + "".join(A(SHORT[p], 15) for p in cols))
    out.append("")
    for y in s.years:
        out.append(I(y, 12) + "".join(E(annual_value(y, p)) for p in cols))
    return out + ["", "", "", ""]

def baw(s):
    cols = s.columns
    out = ["", "", "", "", centred("Variance Data, Box-and-whisker format", 144, 80), " "*13 + "".join(A(SHORT[p], 15) for p in cols), ""]
    rows = ["minimum   ", "- 1 S.D.  ", "Mean      ", "+ 1 S.D.  ", "maximum   "] if s.parametric else \
           ["minimum   ", "25 pctile ", "Median    ", "75 pctile ", "maximum   "]
    out.append(" " + "      Pre-Impact Distribution")
    out += [" " + r + "".join(E(val(p, k, 6)) for p in cols) for k, r in enumerate(rows)]
    out += ["", " " + "      Post-Impact Distribution"]
    out += [" " + r + "".join(E(val(p, k, 7)) for p in cols) for k, r in enumerate(rows)]
    return out

def is_leap(y): return y % 4 == 0 and (y % 100 != 0 or y % 400 == 0)

def daily(s):
    out = [" " + "       day" + "      flow" + "       EFC" + " interpolated"]
    slot = 0
    for y in s.years:
        for w in range(1, 367):
            slot += 1
            # water day 152 is 29 February with a water year beginning 1 October
            noday = (w == 152 and not is_leap(y))
            flow = -MISSING if noday else round(10 + (slot * 7919 % 1000) / 7.0, 3)
            code = 999999 if noday else slot % 5
            out.append(" " + I(slot, 10) + E(flow) + I(code, 10) + L(slot % 9 == 0, 13) + I(y, 5) + I(w, 4))
    return out

def lsq(s):
    out = [centred("Linear Regressions", 103, 80), "", centred(s.title, 103, 128), ""]
    if s.window: out.append(season_line(s))
    out.append("")
    out.append(" "*20 + "       Slope" + "     Y  Int." + "       Sigma" + "       Corr." + "     P Value" + "     F Stat." + "         R^2")
    params = sum(s.groups_order, []) + s.efclow + SEASON1
    out += [lab(p) + "".join(E(val(p, j, 8)) for j in range(7)) for p in params]
    if s.two_seasons:
        out += ["", "  EFC Second Season Parameters", ""] + [lab(p) + "".join(E(val(p, j, 8)) for j in range(7)) for p in SEASON2]
    return out

def msg(s):
    out = [" " + I(len(s.messages), 5) + " Messages:", ""]
    out += [m.ljust(500)[:200] for m in s.messages] or [""]
    return out

def fdc(s):
    out = [centred("Flow Duration Curve Data Analysis", 103, 80), "", centred(s.title, 103, 128), ""]
    w = s.window or (275, 274)
    out.append(" "*33 + "Season from Julian date" + F(w[0],5,0) + " to" + F(w[1],5,0))
    out.append("")
    two = bool(s.post)
    pre = s.pre; post = [y - (400 if s.two_file else 0) for y in s.post]
    if two:
        out.append("      Pre-impact period: " + I(pre[0],4) + "-" + I(pre[-1],4) + " (" + I(len(pre),3) + " years )" + " "*10 +
                   "Post-impact period: " + I(post[0],4) + "-" + I(post[-1],4) + " (" + I(len(post),3) + " years )")
    else:
        out.append("      Period of Analysis: " + I(pre[0],4) + "-" + I(pre[-1],4) + " (" + I(len(pre),3) + " years )")
    out.append(s.fdc_caption2)
    months = [m.ljust(35) for m in MONTHS]
    group = A("              Annual             ", 35) + "".join(months)
    out.append(" " + group * (2 if two else 1))
    out.append(" " + "  flow value  exceedance probability" * (26 if two else 13))
    out.append("")
    n_pre, n_post, M = s.fdc_sizes
    n = max(n_pre, n_post) if two else n_pre
    def pair(v, p): return F(v, 11, 3) + F(p, 11, 3)
    def month_block(i, base):
        t = ""
        for m in range(12):
            length = M - (m % 3)
            t += pair(base + m * 10 + i, i / (length + 1)) if i <= length else pair(MISSING, MISSING)
        return t
    for i in range(1, n + 1):
        line = pair(5000.0 / i, i / (n_pre + 1)) if i <= n_pre else pair(MISSING, MISSING)
        if i <= M: line += month_block(i, 100.0)
        elif two: line += " " * 264
        if two:
            line += pair(4000.0 / i, i / (n_post + 1)) if i <= n_post else pair(MISSING, MISSING)
            if i <= M: line += month_block(i, 200.0)
            else: line += " " * 264
        out.append(line)
    return out

def generate(folder, s):
    os.makedirs(folder, exist_ok=True)
    s.groups_order = GROUPS
    s.efclow = EFCLOW
    s.years = s.pre + s.post
    s.columns = columns(s.two_seasons)
    write(folder + "/output.sco", sco(s))
    write(folder + "/output.ann", ann(s))
    write(folder + "/outputEFCDaily.txt", daily(s))
    write(folder + "/output.fdc", fdc(s))
    write(folder + "/output.msg", msg(s))
    if s.post:
        write(folder + "/output.rva", rva(s))
        write(folder + "/output.baw", baw(s))
    else:
        write(folder + "/output.lsq", lsq(s))
    if not s.parametric:
        write(folder + "/output.pct", pct(s))

base = sys.argv[1]
summary = [(1.0, 2.0), (1234.567, 987.6543), (1234.57, 1975.31), (0.56, 0.61), (0.43, 0.5), (0.79, 0.81), (12.5, 20.0), (45.0, 38.0)]
generate(base + "/two-period-nonparametric", S(parametric=False, two_seasons=False, window=None, title="Neuse River near Clayton",
    pre=[1975, 1976], post=[1984, 1985], two_file=False, summary=summary, pulse=(123.456, 4567.891),
    messages=["  The longest period of missing data is   12 days.", " Nothing else to say"], fdc_caption2="", fdc_sizes=(40, 36, 6)))
generate(base + "/one-period-parametric", S(parametric=True, two_seasons=True, window=(275, 108), title="Verde River one period",
    pre=[1990, 1991, 1992], post=[], two_file=False, summary=[(a, a) for a, _ in summary], pulse=(55.5, 666.6),
    messages=[], fdc_caption2="      EXCLUDED(1991) (  1 years )", fdc_sizes=(30, 0, 5)))
generate(base + "/one-period-nonparametric", S(parametric=False, two_seasons=False, window=None, title="French Broad one period",
    pre=[1996, 1997], post=[], two_file=False, summary=[(a, a) for a, _ in summary], pulse=(10.0, 20.0),
    messages=["WARNING! Normalization set = 0. The data will not be normalized"], fdc_caption2="", fdc_sizes=(20, 0, 4)))
generate(base + "/two-file-parametric", S(parametric=True, two_seasons=False, window=None, title="Two files",
    pre=[1990, 1991], post=[2405, 2406], two_file=True, summary=summary, pulse=(1.5, 2.5),
    messages=[" A high pulse has been truncated by missing year  1991", "    7 daily values have been interpolated in year  2406", "Interpolating across this gap may cause anomalies."],
    fdc_caption2="", fdc_sizes=(24, 20, 5)))
