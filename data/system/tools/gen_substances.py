#!/usr/bin/env python3
"""Writes data/system/10-substances.sql from the compiled substance table.

Usage: gen_substances.py SUBSTANCES_CSV > data/system/10-substances.sql

The CSV is the reference table substances.csv (79 substances, one source column
beside every property). This script only re-arranges it into the catalogue's
columns and units, converts the probit constants, adds the catalogue's own keys
(序号, W_no) and the generic compressed-gas row, and checks every value for
plausibility; it stops on anything out of range, so a bad edit of the CSV
cannot slip into the shipped catalogue unnoticed.
"""
import csv
import math
import sys

PLACEHOLDERS = ("无意义", "无资料")

# The substance numbers the program relies on; every other row is numbered
# 1000 + its row in the reference table.
FIXED_NUMBERS = {"氨": 1535, "水/水蒸气": 4050}
RENAMED = {"水/水蒸气": "水（蒸汽）"}

# Dangerous-goods numbers (W_no). Five digits: the CN number of GB 12268-2005,
# recalled and not re-checked unless marked verified. Two digits: only the
# class and division of GB 6944, decided from the UN entry and the flash point
# of the row; the serial number was not available.
CN = "GB 12268-2005 CN编号 (MEM, 未复核)"
CN_V = "GB 12268-2005 CN编号 (-V: 公开化学品安全技术说明书所载)"
CLS = "GB 6944 类项 {} (按UN编号/闪点判定); CN序列号无资料"
W_NO = {
    "氨": ("23003", CN_V), "氯": ("23002", CN),
    "碳酰氯(光气)": ("23", CLS.format("2.3")),
    "一氧化碳(煤气代表组分)": ("21005", CN), "二氧化硫": ("23013", CN),
    "二氧化氮": ("23", CLS.format("2.3")), "硫化氢": ("21006", CN),
    "氯化氢(无水)": ("22022", CN), "氟化氢": ("81", CLS.format("8.1 (UN1052 第8类)")),
    "氰化氢": ("61", CLS.format("6.1")), "氟": ("23", CLS.format("2.3")),
    "二氟化氧": ("23", CLS.format("2.3")), "磷化氢": ("23", CLS.format("2.3")),
    "砷化氢": ("23", CLS.format("2.3")), "硒化氢": ("23", CLS.format("2.3")),
    "环氧乙烷": ("21039", CN),
    "甲醛(含量>90%)": ("23", CLS.format("2.3 (GB 18218 表1列为毒性气体)")),
    "溴甲烷": ("23", CLS.format("2.3")), "丙酮氰醇": ("61", CLS.format("6.1")),
    "丙烯醛": ("61", CLS.format("6.1")), "环氧氯丙烷": ("61", CLS.format("6.1")),
    "甲苯二异氰酸酯(TDI)": ("61", CLS.format("6.1")),
    "一氯化硫": ("81", CLS.format("8.1")), "三氧化硫": ("81", CLS.format("8.1")),
    "3-氨基丙烯(烯丙胺)": ("61", CLS.format("6.1")), "溴": ("81", CLS.format("8.1")),
    "乙撑亚胺(氮丙啶)": ("61", CLS.format("6.1")), "异氰酸甲酯": ("61", CLS.format("6.1")),
    "1,3-丁二烯": ("21", CLS.format("2.1")), "二甲醚": ("21040", CN),
    "甲烷(天然气)": ("21007", CN), "氯乙烯": ("21037", CN), "氢": ("21001", CN),
    "液化石油气(按丙烷计)": ("21053", CN), "丙烷": ("21011", CN), "正丁烷": ("21012", CN),
    "异丁烷": ("21", CLS.format("2.1")), "一甲胺": ("21", CLS.format("2.1")),
    "乙炔": ("21024", CN), "乙烯": ("21016", CN), "氧(压缩的或液化的)": ("22001", CN),
    "苯": ("32050", CN), "苯乙烯": ("33541", CN), "丙酮": ("31025", CN),
    "2-丙烯腈": ("32162", CN), "二硫化碳": ("31050", CN), "环己烷": ("31004", CN),
    "1,2-环氧丙烷": ("31", CLS.format("3.1 (闪点<-18 °C)")), "甲苯": ("32052", CN),
    "甲醇": ("32058", CN_V), "汽油(含乙醇汽油、甲醇汽油)": ("31001", CN),
    "乙醇": ("32061", CN), "乙醚": ("31026", CN), "乙酸乙酯": ("32127", CN),
    "正己烷": ("31005", CN), "丙烯": ("21018", CN), "乙烷": ("21009", CN),
    "石脑油": ("31", CLS.format("3.1 (闪点<-18 °C)")), "煤油": ("33501", CN),
    "柴油": ("33", CLS.format("3.3 (闪点23~61 °C)")),
    "原油": ("32", CLS.format("3.2 (闪点随油品, 取-18~23 °C档; EST)")),
    "二甲苯(混合)": ("33535", CN), "乙苯": ("32053", CN),
    "甲基叔丁基醚": ("31", CLS.format("3.1 (闪点<-18 °C)")),
    "乙醛": ("31", CLS.format("3.1 (闪点<-18 °C)")), "乙酸": ("81601", CN),
    "乙酸乙烯酯": ("32128", CN), "丙烯酸": ("81617", CN), "氯甲烷": ("23040", CN_V),
    "甲硫醇": ("23", CLS.format("2.3")), "二甲胺": ("21", CLS.format("2.1")),
    "苯酚": ("61067", CN), "苯胺": ("61746", CN), "氯苯": ("33546", CN),
    "三氯甲烷": ("61553", CN), "1,2-二氯乙烷": ("32035", CN), "异丙醇": ("32064", CN),
    "水/水蒸气": (None, "不属危险货物"), "氮(压缩的或液化的)": ("22005", CN),
}

# Gases of class 2 without probit constants whose acute inhalation toxicity is
# low (UN division 2.1). The consequence model turns an exposure limit into the
# concentration that kills in 30 minutes when a substance has no probit, so an
# occupational limit in this column would give them lethal toxic zones at a few
# ppm. Their limit stays in the source column instead.
LIMIT_NOT_ENTERED = {"1,3-丁二烯", "氯乙烯", "液化石油气(按丙烷计)", "正丁烷",
                     "一甲胺", "氯甲烷", "二甲胺"}
# Toxic gases (UN division 2.3) without probit constants: the exposure limit is
# kept, and the calculation derives a (conservative) probit from it and warns.
LIMIT_AS_FALLBACK = {"砷化氢", "硒化氢", "甲硫醇"}

# Values the reference table lacks where the gap would silently drop the substance
# from the calculation: a molar mass that is not a number makes the release step treat
# the substance as having no data and skip its leaks.
FILLED = {
    "原油": {"Mw": ("200", "EST: 原油平均分子量约150~300 (随油品), 取代表值200; 参考表为无资料, "
                         "而分子量不是数字时泄漏计算不计算该物质")},
}

# Plausibility ranges of the numeric properties, in the catalogue's units.
RANGES = {
    "Mw": (1.0, 400.0), "ytmd": (0.05, 3.5), "qtmd": (0.05, 8.0),
    "Hv": (1.0e5, 2.5e6), "Cp": (400.0, 15000.0), "Tb": (-273.0, 400.0),
    "LEL": (0.3, 20.0), "Pv": (0.0, 10000.0), "Cv": (200.0, 15000.0),
    "Hc": (5000.0, 125000.0), "燃烧速率": (0.005, 0.2), "接触限值": (0.01, 5000.0),
    "IDLH": (0.05, 10000.0),
}


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


def fail(name, message):
    sys.exit(f"{name}: {message}")


def checked(name, key, text):
    """The property text as stored: a number in range or a placeholder."""
    text = text.strip()
    if text in PLACEHOLDERS:
        return text
    value = number(text)
    if value is None:
        fail(name, f"{key} is neither a number nor a placeholder: {text!r}")
    low, high = RANGES[key]
    if not low <= value <= high:
        fail(name, f"{key} {value} outside {low}..{high}")
    return text


def sql(value):
    if value is None:
        return "NULL"
    if isinstance(value, (int, float)):
        return repr(value)
    return "'" + value.replace("'", "''") + "'"


def short(value):
    return f"{value:.4f}".rstrip("0").rstrip(".")


def probit(name, row, mw):
    """(A, B, n, source) with C in ppm and t in minutes."""
    source = row["来源_probit"]
    a, b, n = row["probit A (ppm, min)"], row["probit B"], row["probit n"]
    if a in PLACEHOLDERS:
        why = {"无意义": "急性毒性不作中毒后果 (窒息性气体或低毒可燃物)",
               "无资料": "PB1999与CCPS2000均无此物质的概率函数常数"}[a]
        return a, b, n, f"{a}: {why}" if source in ("-", "", "PB无") else f"{source}; {why}"
    if source.startswith("PB1999"):
        if mw is None:
            fail(name, "probit constants for mg/m³ cannot be converted without a molar mass")
        a_mg = float(row["probit 原始A (PB原式: mg/m³, min; 非PB见来源列)"])
        b_v, n_v = float(row["probit 原始B"]), float(row["probit 原始n"])
        if (b_v, n_v) != (float(b), float(n)):
            fail(name, "probit B or n differ from the original constants")
        # The reference table converted with 24.45; check that it did so from
        # these very constants before converting them again.
        if abs(a_mg + b_v * n_v * math.log(mw / 24.45) - float(a)) > 0.002:
            fail(name, "probit A of the reference does not follow from its original constants")
        a_ppm = a_mg + b_v * n_v * math.log(mw / 22.4)
        note = (f"{source.split(';')[0]}: 原式 C(mg/m³) A={short(a_mg)}, B={b}, n={n}; "
                f"换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = {short(a_mg)} + "
                f"{b}×{n}×ln({mw}/22.4) = {short(a_ppm)} (22.4与毒气模型的ppm/mg/m³换算一致; "
                f"参考表按24.45换算为{a}, 此处不用)")
        return short(a_ppm), b, n, note
    if "CCPS" not in source:
        fail(name, f"unknown probit source {source!r}")
    return a, b, n, source


def substance_rows(path):
    with open(path, encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    out = []
    for index, row in enumerate(rows, start=1):
        name = row["中文名称"]
        number_key = FIXED_NUMBERS.get(name, 1000 + index)
        filled = FILLED.get(name, {})
        mw_text, mw_source = filled.get("Mw", (row["Mw (g/mol)"], row["来源_标识"].split("; ")[-1]))
        mw_text = checked(name, "Mw", mw_text)
        mw = number(mw_text)
        w_no, w_source = W_NO[name]
        a, b, n, probit_source = probit(name, row, mw)
        has_probit = number(a) is not None

        limit = row["occupational exposure limit (mg/m³)"].strip()
        limit_source = f"{row['来源_OEL']} {row['OEL类型(MAC/PC-TWA)']}".strip()
        if (w_no or "").startswith("2") and not has_probit and number(limit) is not None:
            if name in LIMIT_NOT_ENTERED:
                limit_source = (f"未填入 {row['OEL类型(MAC/PC-TWA)']} {limit} mg/m³ ({row['来源_OEL']}): "
                                "无毒性概率函数时计算把本栏当作30分钟致死浓度, 而本物质急性吸入毒性低 "
                                "(UN 2.1类), 不作中毒后果")
                limit = "无意义"
            elif name in LIMIT_AS_FALLBACK:
                limit_source += "; 无毒性概率函数, 计算据此推算毒性系数(偏保守, 日志提示)"
            else:
                fail(name, "class-2 gas without probit but with an exposure limit: decide how to enter it")
        limit = checked(name, "接触限值", limit) if limit not in ("", "-") else "无资料"

        rate = row["pool burning rate (kg/(m²·s))"].strip()
        rate_source = row["来源_燃烧速率"]
        hc, hv = number(row["heat of combustion Hc (kJ/kg, lower heating value)"]), number(row["heat of vaporisation at Tb Hv (J/kg)"])
        tb, cp = number(row["normal boiling point Tb (°C)"]), number(row["liquid specific heat Cp (J/(kg·K))"])
        if rate in PLACEHOLDERS and hc and hv and tb is not None and (tb < 20 or cp):
            # A flammable substance without a burning rate would get the class
            # default of the pool-fire step; the Burgess-Zabetakis estimate the
            # reference uses for the other rows is closer.
            heat = hv / 1000 + (cp / 1000 * (tb - 20) if tb >= 20 else 0)
            rate_source = (f"CALC-BZ (参考表为{rate}; 按同一方法计算: 1e-3·Hc/(Hv+Cp·(Tb-20)), "
                           f"Tb<20 °C取Hv; = 1e-3×{hc:g}/{heat:g})")
            rate = f"{1e-3 * hc / heat:.3f}"
        if rate in PLACEHOLDERS:
            # the pool-fire step takes this field as a number or empty only
            rate_source = f"{rate} (存为空){'; ' + rate_source if rate_source not in ('-', '') else ''}"
            rate = None
        else:
            rate = checked(name, "燃烧速率", rate)

        idlh_text = row["IDLH (ppm, NIOSH)"].strip()
        idlh = number(idlh_text)
        if idlh is not None:
            checked(name, "IDLH", idlh_text)
        idlh_source = row["来源_IDLH"] if idlh is not None else f"{idlh_text} ({row['来源_IDLH']})"

        ytmd = checked(name, "ytmd", row["liquid density relative to water"])
        qtmd = checked(name, "qtmd", row["gas density relative to air"])
        if mw and number(qtmd) is not None and abs(number(qtmd) - mw / 28.96) > 0.01 * mw / 28.96 + 0.002:
            fail(name, "gas relative density does not match Mw/28.96")

        out.append({
            "序号": number_key, "C_name": RENAMED.get(name, name), "E_name": row["English name"],
            "分子式": row["formula"], "Mw": mw_text, "CAS": row["CAS"], "RTECS": None,
            "UN": None if row["UN number"] in PLACEHOLDERS else row["UN number"], "W_no": w_no,
            "来源_标识": row["来源_标识"] + "; RTECS号无资料", "来源_Mw": mw_source,
            "来源_W_no": w_source,
            "ytmd": ytmd, "来源_ytmd": f"{row['来源_液体密度']} ({row['液体密度基准(20°C或Tb)']})",
            "qtmd": qtmd, "来源_qtmd": row["来源_气体密度"],
            "Hv": checked(name, "Hv", row["heat of vaporisation at Tb Hv (J/kg)"]), "来源_Hv": row["来源_Hv"] + " (J/kg, Tb下)",
            "Cp": checked(name, "Cp", row["liquid specific heat Cp (J/(kg·K))"]), "来源_Cp": row["来源_液体比热"],
            "Tb": checked(name, "Tb", row["normal boiling point Tb (°C)"]), "来源_Tb": row["来源_Tb"],
            "LEL": checked(name, "LEL", row["lower explosion limit LEL (% v/v)"]), "来源_爆炸下限": row["来源_LEL"],
            "Pv": checked(name, "Pv", row["saturated vapour pressure at 20 °C (kPa)"]), "来源_Pv": row["来源_蒸气压"] + " (20 °C)",
            "Cv": checked(name, "Cv", row["gas specific heat at constant pressure (J/(kg·K))"]), "来源_Cv": row["来源_气体比热"] + " (理想气体定压比热, 25 °C)",
            "Hc": checked(name, "Hc", row["heat of combustion Hc (kJ/kg, lower heating value)"]), "来源_Hc": row["来源_Hc"] + " (低热值)",
            "燃烧速率": rate, "来源_燃烧速率": rate_source,
            "接触限值": limit, "来源_接触限值": limit_source,
            "A": a, "B": b, "N": n, "来源_毒性系数": probit_source,
            "IDLH": idlh, "来源_IDLH": idlh_source,
            "建规火险分级": row["fire hazard class GB 50016"], "来源_建规火险分级": row["来源_火灾危险性"],
            "置信度": row["置信度(H/M/L)"], "备注": row["备注"] or None,
        })
    return out


def generic_compressed_gas():
    """4053, the fixed substance of inert pressure vessels. Only its class and
    the physical explosion matter; the gas properties are those of air."""
    air = "按空气计的代表值"
    return {
        "序号": 4053, "C_name": "不燃且无毒的压缩气体", "E_name": "Compressed gas, n.o.s. (non-flammable, non-toxic)",
        "分子式": None, "Mw": "28.96", "CAS": None, "RTECS": None, "UN": "UN1956", "W_no": "22",
        "来源_标识": "UN1956 压缩气体, 未另作规定的 (第2.2项)", "来源_Mw": f"{air} (干空气平均摩尔质量)",
        "来源_W_no": CLS.format("2.2"),
        "ytmd": "无意义", "来源_ytmd": "压缩气体", "qtmd": "1", "来源_qtmd": air,
        "Hv": "无意义", "来源_Hv": "压缩气体", "Cp": "无意义", "来源_Cp": "压缩气体",
        "Tb": "无意义", "来源_Tb": "随组成", "LEL": "无意义", "来源_爆炸下限": "不燃",
        "Pv": "无意义", "来源_Pv": "压缩气体", "Cv": "1006", "来源_Cv": f"{air} (MEM-NIST, 25 °C)",
        "Hc": "无意义", "来源_Hc": "不燃", "燃烧速率": None, "来源_燃烧速率": "无意义 (存为空)",
        "接触限值": "无意义", "来源_接触限值": "无毒", "A": "无意义", "B": "无意义", "N": "无意义",
        "来源_毒性系数": "无毒", "IDLH": None, "来源_IDLH": "无意义 (无毒)",
        "建规火险分级": "戊", "来源_建规火险分级": "RULE(不燃)", "置信度": "H",
        "备注": "压力容器的固定物质; 只作物理爆炸(容器超压)计算, 泄漏计算跳过",
    }


# (column, declaration, key in the row, key of its source column or None).
# Every property is followed by its source column, so each INSERT line holds a
# value and the source it came from.
IDENTIFICATION = [
    ("序号", "INTEGER PRIMARY KEY", "序号"), ("C_name", "TEXT", "C_name"),
    ("E_name", "TEXT", "E_name"), ("分子式", "TEXT", "分子式"), ("Mw", "TEXT", "Mw"),
    ("CAS", "TEXT", "CAS"), ("RTECS", "TEXT", "RTECS"), ("UN", "TEXT", "UN"),
    ("W_no", "TEXT", "W_no"),
]
PROPERTIES = [
    ("来源_标识", "TEXT", "来源_标识", None), ("来源_Mw", "TEXT", "来源_Mw", None),
    ("来源_W_no", "TEXT", "来源_W_no", None),
    ("ytmd", "TEXT", "ytmd", "来源_ytmd"), ("qtmd", "TEXT", "qtmd", "来源_qtmd"),
    ("Hv", "TEXT", "Hv", "来源_Hv"), ("Cp", "TEXT", "Cp", "来源_Cp"),
    ("Tb", "TEXT", "Tb", "来源_Tb"), ('"爆炸下限(V%)"', "TEXT", "LEL", "来源_爆炸下限"),
    ("Pv", "TEXT", "Pv", "来源_Pv"), ("Cv", "TEXT", "Cv", "来源_Cv"),
    ("Hc", "TEXT", "Hc", "来源_Hc"), ("燃烧速率", "TEXT", "燃烧速率", "来源_燃烧速率"),
    ("接触限值", "TEXT", "接触限值", "来源_接触限值"),
    ("毒性系数A", "TEXT", "A", None), ("毒性系数B", "TEXT", "B", None),
    ("毒性系数N", "TEXT", "N", "来源_毒性系数"),
    ("IDLH", "REAL", "IDLH", "来源_IDLH"),
    ("建规火险分级", "TEXT", "建规火险分级", "来源_建规火险分级"),
    ("置信度", "TEXT", "置信度", None), ("备注", "TEXT", "备注", None),
]

HEADER = """\
-- 危险化学品: the substance catalogue of the system database.
--
-- Written by data/system/tools/gen_substances.py from the compiled reference
-- table substances.csv; edit the table and run the script again rather than
-- editing these rows by hand. Sources and their codes: data/system/SOURCES.md.
--
-- Columns 0 to 8 are read by position and stand first, in this order. Property
-- values are texts so that they can hold the placeholders 无意义 (does not
-- apply) and 无资料 (no data); every property has a 来源_ column beside it.
-- Units: Mw g/mol; ytmd liquid density relative to water; qtmd gas density
-- relative to air; Hv J/kg (at Tb); Cp liquid J/(kg·K); Tb °C; 爆炸下限(V%)
-- % by volume; Pv kPa (20 °C); Cv gas specific heat at constant pressure
-- J/(kg·K); Hc kJ/kg (lower heating value); 燃烧速率 kg/(m²·s) (a number or
-- empty, never a placeholder); 接触限值 mg/m³; probit Y = A + B·ln(Cⁿ·t) with
-- C in ppm and t in min; IDLH ppm (a number or empty).
-- W_no: the dangerous-goods number; its leading digits give the class and
-- division (21 flammable gas, 22 non-flammable gas, 23 toxic gas, 31/32/33
-- flammable liquid by flash point, 61 toxic, 81 acidic corrosive).
-- 序号 1535 (ammonia), 4050 (水（蒸汽）, the boiler's substance) and 4053
-- (不燃且无毒的压缩气体, the inert pressure vessel's substance) are fixed
-- numbers the program relies on; the others are 1000 + the row of the
-- reference table.

DROP TABLE IF EXISTS 危险化学品;
"""


def declarations():
    out = [(c, d) for c, d, _ in IDENTIFICATION]
    for column, declaration, _, source in PROPERTIES:
        out.append((column, declaration))
        if source:
            out.append((source, "TEXT"))
    return out


def main():
    rows = substance_rows(sys.argv[1]) + [generic_compressed_gas()]
    numbers = [r["序号"] for r in rows]
    if len(set(numbers)) != len(numbers):
        sys.exit("duplicate 序号")
    columns = declarations()
    lines = [HEADER, "CREATE TABLE 危险化学品 ("]
    lines += [f"  {c} {d}{',' if i + 1 < len(columns) else ''}" for i, (c, d) in enumerate(columns)]
    lines.append(");\n")
    width = max(len(sql(r[k])) for r in rows for _, _, k, s in PROPERTIES if s) + 1
    for r in sorted(rows, key=lambda r: r["序号"]):
        lines.append(f"-- {r['序号']} {r['C_name']} / {r['E_name']} (置信度 {r['置信度']})")
        lines.append("INSERT INTO 危险化学品 VALUES (")
        lines.append("  " + ", ".join(sql(r[k]) for _, _, k in IDENTIFICATION) + ",")
        for i, (column, _, key, source) in enumerate(PROPERTIES):
            last = i + 1 == len(PROPERTIES)
            text = f"{sql(r[key]) + ',':<{width}}"
            if source:
                text += " " + sql(r[source]) + ("" if last else ",")
            elif last:
                text = text.rstrip().rstrip(",")
            lines.append(f"  {text}  -- {column.strip(chr(34))}")
        lines.append(");\n")
    sys.stdout.write("\n".join(lines))


if __name__ == "__main__":
    main()
