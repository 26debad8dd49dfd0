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

CREATE TABLE 危险化学品 (
  序号 INTEGER PRIMARY KEY,
  C_name TEXT,
  E_name TEXT,
  分子式 TEXT,
  Mw TEXT,
  CAS TEXT,
  RTECS TEXT,
  UN TEXT,
  W_no TEXT,
  来源_标识 TEXT,
  来源_Mw TEXT,
  来源_W_no TEXT,
  ytmd TEXT,
  来源_ytmd TEXT,
  qtmd TEXT,
  来源_qtmd TEXT,
  Hv TEXT,
  来源_Hv TEXT,
  Cp TEXT,
  来源_Cp TEXT,
  Tb TEXT,
  来源_Tb TEXT,
  "爆炸下限(V%)" TEXT,
  来源_爆炸下限 TEXT,
  Pv TEXT,
  来源_Pv TEXT,
  Cv TEXT,
  来源_Cv TEXT,
  Hc TEXT,
  来源_Hc TEXT,
  燃烧速率 TEXT,
  来源_燃烧速率 TEXT,
  接触限值 TEXT,
  来源_接触限值 TEXT,
  毒性系数A TEXT,
  毒性系数B TEXT,
  毒性系数N TEXT,
  来源_毒性系数 TEXT,
  IDLH REAL,
  来源_IDLH TEXT,
  建规火险分级 TEXT,
  来源_建规火险分级 TEXT,
  置信度 TEXT,
  备注 TEXT
);

-- 1002 氯 / Chlorine (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1002, '氯', 'Chlorine', 'Cl2', '70.9', '7782-50-5', NULL, 'UN1017', '23002',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.563',   'MEM-PERRY (Tb)',  -- ytmd
  '2.448',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '288000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '946',     'MEM-PERRY',  -- Cp
  '-34',     'MEM-NIST',  -- Tb
  '无意义',     'NIOSH-IDLH-V(nonflammable)',  -- 爆炸下限(V%)
  '675',     'MEM-NIST;LK=681 (20 °C)',  -- Pv
  '479',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '1',       'GBZ2.1-X MAC',  -- 接触限值
  '-4.7657',  -- 毒性系数A
  '0.5',      -- 毒性系数B
  '2.75',    'PB1999-X: 原式 C(mg/m³) A=-6.35, B=0.5, n=2.75; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -6.35 + 0.5×2.75×ln(70.9/22.4) = -4.7657 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-4.886, 此处不用)',  -- 毒性系数N
  10.0,      'NIOSH-IDLH-V',  -- IDLH
  '乙',       'RULE(助燃气体;GB50016条文说明列液氯为乙类)',  -- 建规火险分级
  'H',        -- 置信度
  '20 °C 饱和液相对密度约1.41'  -- 备注
);

-- 1003 碳酰氯(光气) / Phosgene (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1003, '碳酰氯(光气)', 'Phosgene', 'COCl2', '98.91', '75-44-5', NULL, 'UN1076', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.42',    'EST(1.432@0°C) (Tb)',  -- ytmd
  '3.415',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '247000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1020',    'EST',  -- Cp
  '8.3',     'MEM-NIST',  -- Tb
  '无意义',     'nonflammable',  -- 爆炸下限(V%)
  '160',     'NIOSH-PG(1.6 atm);LK=155 (20 °C)',  -- Pv
  '583',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '0.5',     'GBZ2.1-X MAC',  -- 接触限值
  '-7.6297',  -- 毒性系数A
  '2',        -- 毒性系数B
  '1',       'PB1999: 原式 C(mg/m³) A=-10.6, B=2, n=1; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -10.6 + 2×1×ln(98.91/22.4) = -7.6297 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-7.805, 此处不用)',  -- 毒性系数N
  2.0,       'NIOSH-IDLH',  -- IDLH
  '戊',       'RULE(不燃)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1004 一氧化碳(煤气代表组分) / Carbon monoxide (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1004, '一氧化碳(煤气代表组分)', 'Carbon monoxide', 'CO', '28.01', '630-08-0', NULL, 'UN1016', '21005',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.789',   'MEM-PERRY (Tb)',  -- ytmd
  '0.967',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '216000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2150',    'MEM-PERRY',  -- Cp
  '-191.5',  'MEM-NIST',  -- Tb
  '12.5',    'NIOSH-PG',  -- 爆炸下限(V%)
  '无意义',     '超临界(Tc=-140°C) (20 °C)',  -- Pv
  '1040',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '10100',   'CALC-HF (低热值)',  -- Hc
  '0.047',   'CALC-BZ (参考表为无意义; 按同一方法计算: 1e-3·Hc/(Hv+Cp·(Tb-20)), Tb<20 °C取Hv; = 1e-3×10100/216)',  -- 燃烧速率
  '20',      'GBZ2.1-X PC-TWA',  -- 接触限值
  '-7.1765',  -- 毒性系数A
  '1',        -- 毒性系数B
  '1',       'PB1999: 原式 C(mg/m³) A=-7.4, B=1, n=1; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -7.4 + 1×1×ln(28.01/22.4) = -7.1765 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-7.264, 此处不用)',  -- 毒性系数N
  1200.0,    'NIOSH-IDLH',  -- IDLH
  '乙',       'RULE(LEL>=10%)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 30 mg/m3 (非高原); 表1第13项为''煤气(CO, CO和H2、CH4的混合物等)'''  -- 备注
);

-- 1005 二氧化硫 / Sulfur dioxide (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1005, '二氧化硫', 'Sulfur dioxide', 'SO2', '64.058', '7446-09-5', NULL, 'UN1079', '23013',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.46',    'MEM-PERRY (Tb)',  -- ytmd
  '2.212',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '389000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1360',    'MEM-PERRY',  -- Cp
  '-10',     'MEM-NIST',  -- Tb
  '无意义',     'nonflammable',  -- 爆炸下限(V%)
  '330',     'MEM-NIST;LK=338 (20 °C)',  -- Pv
  '622',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '5',       'GBZ2.1-X PC-TWA',  -- 接触限值
  '-16.6783',  -- 毒性系数A
  '1',        -- 毒性系数B
  '2.4',     'PB1999: 原式 C(mg/m³) A=-19.2, B=1, n=2.4; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -19.2 + 1×2.4×ln(64.058/22.4) = -16.6783 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-16.888, 此处不用)',  -- 毒性系数N
  100.0,     'NIOSH-IDLH',  -- IDLH
  '戊',       'RULE(不燃)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 10 mg/m3'  -- 备注
);

-- 1006 二氧化氮 / Nitrogen dioxide (N2O4 equilibrium) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1006, '二氧化氮', 'Nitrogen dioxide (N2O4 equilibrium)', 'NO2', '46.005', '10102-44-0', NULL, 'UN1067', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.447',   'MEM-NIST (20°C(N2O4液))',  -- ytmd
  '1.589',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '414000',  'MEM-NIST(N2O4, 38.1 kJ/mol) (J/kg, Tb下)',  -- Hv
  '1550',    'MEM-NIST(N2O4)',  -- Cp
  '21.2',    'MEM-NIST',  -- Tb
  '无意义',     'NIOSH-IDLH-V(nonflammable)',  -- 爆炸下限(V%)
  '96',      'MEM-NIST (20 °C)',  -- Pv
  '809',     'MEM-NIST(NO2) (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '5',       'GBZ2.1-X PC-TWA',  -- 接触限值
  '-15.9372',  -- 毒性系数A
  '1',        -- 毒性系数B
  '3.7',     'PB1999: 原式 C(mg/m³) A=-18.6, B=1, n=3.7; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -18.6 + 1×3.7×ln(46.005/22.4) = -15.9372 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-16.261, 此处不用)',  -- 毒性系数N
  13.0,      'NIOSH-IDLH-2017-V',  -- IDLH
  '乙',       'RULE(氧化剂)',  -- 建规火险分级
  'M',        -- 置信度
  'IDLH 1994版为20 ppm, 2017 NIOSH IDLH Value Profile改为13 ppm; PC-STEL 10 mg/m3; Mw按NO2'  -- 备注
);

-- 1007 硫化氢 / Hydrogen sulfide (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1007, '硫化氢', 'Hydrogen sulfide', 'H2S', '34.076', '7783-06-4', NULL, 'UN1053', '21006',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.96',    'EST(0.95~0.99) (Tb)',  -- ytmd
  '1.177',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '548000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2000',    'EST',  -- Cp
  '-60.3',   'MEM-NIST',  -- Tb
  '4',       'NIOSH-PG',  -- 爆炸下限(V%)
  '1780',    'CALC-LK (20 °C)',  -- Pv
  '1004',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '15200',   'CALC-HF(→SO2) (低热值)',  -- Hc
  '0.028',   'CALC-BZ (参考表为无资料; 按同一方法计算: 1e-3·Hc/(Hv+Cp·(Tb-20)), Tb<20 °C取Hv; = 1e-3×15200/548)',  -- 燃烧速率
  '10',      'GBZ2.1-X MAC',  -- 接触限值
  '-10.7029',  -- 毒性系数A
  '1',        -- 毒性系数B
  '1.9',     'PB1999: 原式 C(mg/m³) A=-11.5, B=1, n=1.9; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -11.5 + 1×1.9×ln(34.076/22.4) = -10.7029 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-10.869, 此处不用)',  -- 毒性系数N
  100.0,     'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1008 氯化氢(无水) / Hydrogen chloride (anhydrous) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1008, '氯化氢(无水)', 'Hydrogen chloride (anhydrous)', 'HCl', '36.458', '7647-01-0', NULL, 'UN1050', '22022',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.19',    'MEM-PERRY (Tb)',  -- ytmd
  '1.259',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '443000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1590',    'EST',  -- Cp
  '-85.1',   'MEM-NIST',  -- Tb
  '无意义',     'nonflammable',  -- 爆炸下限(V%)
  '4250',    'CALC-LK;MEM 42.6 bar (20 °C)',  -- Pv
  '799',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '7.5',     'GBZ2.1-X MAC',  -- 接触限值
  '-35.5026',  -- 毒性系数A
  '3.69',     -- 毒性系数B
  '1',       'PB1999: 原式 C(mg/m³) A=-37.3, B=3.69, n=1; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -37.3 + 3.69×1×ln(36.458/22.4) = -35.5026 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-35.826, 此处不用)',  -- 毒性系数N
  50.0,      'NIOSH-IDLH',  -- IDLH
  '戊',       'RULE(不燃)',  -- 建规火险分级
  'M',        -- 置信度
  'GBZ 2.1条目为''氯化氢及盐酸'''  -- 备注
);

-- 1009 氟化氢 / Hydrogen fluoride (anhydrous) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1009, '氟化氢', 'Hydrogen fluoride (anhydrous)', 'HF', '20.006', '7664-39-3', NULL, 'UN1052', '81',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 8.1 (UN1052 第8类) (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.97',    'MEM-NIST (20°C)',  -- ytmd
  '0.691',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '374000',  'MEM-NIST(7.5 kJ/mol, 缔合蒸气) (J/kg, Tb下)',  -- Hv
  '2550',    'EST',  -- Cp
  '19.5',    'MEM-NIST',  -- Tb
  '无意义',     'nonflammable',  -- 爆炸下限(V%)
  '103',     'MEM-NIST (20 °C)',  -- Pv
  '1456',    'MEM-NIST(单体) (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '2',       'GBZ2.1-X(按F计) MAC',  -- 接触限值
  '-8.5695',  -- 毒性系数A
  '1',        -- 毒性系数B
  '1.5',     'PB1999: 原式 C(mg/m³) A=-8.4, B=1, n=1.5; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -8.4 + 1×1.5×ln(20.006/22.4) = -8.5695 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-8.701, 此处不用)',  -- 毒性系数N
  30.0,      'NIOSH-IDLH',  -- IDLH
  '戊',       'RULE(不燃)',  -- 建规火险分级
  'M',        -- 置信度
  'HF蒸气强烈缔合, Hv与Cp随缔合度变化; 气体相对密度按单体计(实际缔合后更重)'  -- 备注
);

-- 1010 氰化氢 / Hydrogen cyanide (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1010, '氰化氢', 'Hydrogen cyanide', 'HCN', '27.026', '74-90-8', NULL, 'UN1051', '61',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 6.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.688',   'MEM-NIST (20°C)',  -- ytmd
  '0.933',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '933000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2610',    'MEM-NIST',  -- Cp
  '25.7',    'MEM-NIST',  -- Tb
  '5.6',     'NIOSH-PG',  -- 爆炸下限(V%)
  '82.6',    'MEM-NIST (20 °C)',  -- Pv
  '1328',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '23100',   'CALC-HF(液) (低热值)',  -- Hc
  '0.024',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '1',       'GBZ2.1-X(按CN计) MAC',  -- 接触限值
  '-9.3494',  -- 毒性系数A
  '1',        -- 毒性系数B
  '2.4',     'PB1999: 原式 C(mg/m³) A=-9.8, B=1, n=2.4; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -9.8 + 1×2.4×ln(27.026/22.4) = -9.3494 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-9.560, 此处不用)',  -- 毒性系数N
  50.0,      'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1011 氟 / Fluorine (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1011, '氟', 'Fluorine', 'F2', '37.996', '7782-41-4', NULL, 'UN1045', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.505',   'MEM-NIST (Tb)',  -- ytmd
  '1.312',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '174000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '-188.1',  'MEM-NIST',  -- Tb
  '无意义',     'nonflammable(oxidizer)',  -- 爆炸下限(V%)
  '无意义',     '超临界(Tc=-129°C) (20 °C)',  -- Pv
  '824',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '无资料',     '未在GBZ2.1中找到单列(氟化物按F计PC-TWA 2) -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  25.0,      'NIOSH-IDLH',  -- IDLH
  '乙',       'RULE(助燃气体;GB50016条文说明列氟气为乙类)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1012 二氟化氧 / Oxygen difluoride (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1012, '二氟化氧', 'Oxygen difluoride', 'OF2', '53.995', '7783-41-7', NULL, 'UN2190', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.52',    'EST (Tb)',  -- ytmd
  '1.864',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '205000',  'MEM-NIST(11.1 kJ/mol) (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '-144.8',  'MEM-NIST',  -- Tb
  '无意义',     'nonflammable(oxidizer)',  -- 爆炸下限(V%)
  '无意义',     '超临界(Tc≈-58°C) (20 °C)',  -- Pv
  '802',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  0.5,       'NIOSH-IDLH',  -- IDLH
  '乙',       'RULE(氧化性气体)',  -- 建规火险分级
  'L',        -- 置信度
  NULL  -- 备注
);

-- 1013 磷化氢 / Phosphine (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1013, '磷化氢', 'Phosphine', 'PH3', '33.998', '7803-51-2', NULL, 'UN2199', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.746',   'EST (Tb)',  -- ytmd
  '1.174',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '429000',  'MEM-NIST(14.6 kJ/mol) (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '-87.7',   'NIOSH-PG-V(-126°F)',  -- Tb
  '1.79',    'NIOSH-IDLH-V',  -- 爆炸下限(V%)
  '4000',    'NIOSH-PG-V 41.3 atm;CCOHS 4086 kPa@21°C;LK=3514 (20 °C)',  -- Pv
  '1091',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '32800',   'CALC-HF(→P4O10+H2O) (低热值)',  -- Hc
  '0.076',   'CALC-BZ (参考表为无意义; 按同一方法计算: 1e-3·Hc/(Hv+Cp·(Tb-20)), Tb<20 °C取Hv; = 1e-3×32800/429)',  -- 燃烧速率
  '0.3',     'GBZ2.1 MAC',  -- 接触限值
  '-5.9655',  -- 毒性系数A
  '1',        -- 毒性系数B
  '2',       'PB1999: 原式 C(mg/m³) A=-6.8, B=1, n=2; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -6.8 + 1×2×ln(33.998/22.4) = -5.9655 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-6.141, 此处不用)',  -- 毒性系数N
  50.0,      'NIOSH-IDLH-V',  -- IDLH
  '甲',       'RULE(LEL<10%;自燃)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1014 砷化氢 / Arsine (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1014, '砷化氢', 'Arsine', 'AsH3', '77.946', '7784-42-1', NULL, 'UN2188', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.64',    'EST (Tb)',  -- ytmd
  '2.692',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '214000',  'MEM-NIST(16.7 kJ/mol) (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '-62.5',   'MEM-NIST',  -- Tb
  '无资料',     '-',  -- 爆炸下限(V%)
  '1500',    'NIOSH-PG(14.9 atm);LK=1472 (20 °C)',  -- Pv
  '489',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无资料',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '0.03',    'GBZ2.1 MAC; 无毒性概率函数, 计算据此推算毒性系数(偏保守, 日志提示)',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  3.0,       'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(易燃气体)',  -- 建规火险分级
  'L',        -- 置信度
  NULL  -- 备注
);

-- 1015 硒化氢 / Hydrogen selenide (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1015, '硒化氢', 'Hydrogen selenide', 'H2Se', '80.987', '7783-07-5', NULL, 'UN2202', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '2.12',    'EST (Tb)',  -- ytmd
  '2.797',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '243000',  'MEM-NIST(19.7 kJ/mol) (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '-41.3',   'MEM-NIST',  -- Tb
  '无资料',     'NIOSH-IDLH-V(LEL unknown)',  -- 爆炸下限(V%)
  '963',     'NIOSH-PG(9.5 atm) (20 °C)',  -- Pv
  '428',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无资料',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '0.15',    'GBZ2.1(按Se计;低置信) PC-TWA; 无毒性概率函数, 计算据此推算毒性系数(偏保守, 日志提示)',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  1.0,       'NIOSH-IDLH-V',  -- IDLH
  '甲',       'RULE(ICSC:极易燃气体)',  -- 建规火险分级
  'L',        -- 置信度
  'ICSC 0284: extremely flammable gas'  -- 备注
);

-- 1016 环氧乙烷 / Ethylene oxide (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1016, '环氧乙烷', 'Ethylene oxide', 'C2H4O', '44.053', '75-21-8', NULL, 'UN1040', '21039',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.882',   'MEM-NIST (Tb(10°C))',  -- ytmd
  '1.521',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '580000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1960',    'MEM-NIST',  -- Cp
  '10.6',    'MEM-NIST',  -- Tb
  '3',       'NIOSH-PG',  -- 爆炸下限(V%)
  '146',     'MEM-NIST;LK=139 (20 °C)',  -- Pv
  '1088',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '27650',   'CALC-HF(气) (低热值)',  -- Hc
  '0.048',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '2',       'GBZ2.1-X PC-TWA',  -- 接触限值
  '-6.1237',  -- 毒性系数A
  '1',        -- 毒性系数B
  '1',       'PB1999: 原式 C(mg/m³) A=-6.8, B=1, n=1; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -6.8 + 1×1×ln(44.053/22.4) = -6.1237 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-6.211, 此处不用)',  -- 毒性系数N
  800.0,     'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1017 甲醛(含量>90%) / Formaldehyde (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1017, '甲醛(含量>90%)', 'Formaldehyde', 'CH2O', '30.026', '50-00-0', NULL, 'UN1198/UN2209(溶液)', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (GB 18218 表1列为毒性气体) (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.815',   'MEM-NIST (Tb)',  -- ytmd
  '1.037',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '776000',  'MEM-NIST(23.3 kJ/mol) (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '-19.1',   'MEM-NIST',  -- Tb
  '7',       'NIOSH-PG',  -- 爆炸下限(V%)
  '450',     'CALC-LK (20 °C)',  -- Pv
  '1179',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '17540',   'CALC-HF(气) (低热值)',  -- Hc
  '0.023',   'CALC-BZ (参考表为无意义; 按同一方法计算: 1e-3·Hc/(Hv+Cp·(Tb-20)), Tb<20 °C取Hv; = 1e-3×17540/776)',  -- 燃烧速率
  '0.5',     'GBZ2.1 MAC',  -- 接触限值
  '-12.24',   -- 毒性系数A
  '1.3',      -- 毒性系数B
  '2',       'PB无此物质; 采用CCPS2000 (原式C即为ppm, 无需换算)',  -- 毒性系数N
  20.0,      'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  '纯甲醛易聚合; 工业上多为37%水溶液(闪点约50~85 °C, 另行分类)'  -- 备注
);

-- 1018 溴甲烷 / Methyl bromide (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1018, '溴甲烷', 'Methyl bromide', 'CH3Br', '94.939', '74-83-9', NULL, 'UN1062', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.73',    'Radian-V 1.732@0°C (Tb(0°C))',  -- ytmd
  '3.278',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '252000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '860',     'EST',  -- Cp
  '3.6',     'MEM-NIST;Radian-V 3.56',  -- Tb
  '10',      'NIOSH-PG(10%);Radian-V 13.5%',  -- 爆炸下限(V%)
  '175',     'CALC-LK;Radian-V 1250 mmHg@20°C=167 (20 °C)',  -- Pv
  '447',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '6680',    'CALC-HF (低热值)',  -- Hc
  '0.027',   'CALC-BZ (参考表为无意义; 按同一方法计算: 1e-3·Hc/(Hv+Cp·(Tb-20)), Tb<20 °C取Hv; = 1e-3×6680/252)',  -- 燃烧速率
  '2',       'GBZ2.1 PC-TWA',  -- 接触限值
  '-5.7114',  -- 毒性系数A
  '1',        -- 毒性系数B
  '1.1',     'PB1999: 原式 C(mg/m³) A=-7.3, B=1, n=1.1; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -7.3 + 1×1.1×ln(94.939/22.4) = -5.7114 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-5.808, 此处不用)',  -- 毒性系数N
  250.0,     'NIOSH-IDLH',  -- IDLH
  '乙',       'RULE(LEL>=10%)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1019 丙酮氰醇 / Acetone cyanohydrin (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1019, '丙酮氰醇', 'Acetone cyanohydrin', 'C4H7NO', '85.106', '75-86-5', NULL, 'UN1541', '61',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 6.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.932',   'NIOSH-PG (20°C)',  -- ytmd
  '2.939',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '95',      'NIOSH-PG(分解)',  -- Tb
  '2.2',     'NIOSH-PG',  -- 爆炸下限(V%)
  '0.11',    'NIOSH-PG(0.8 mmHg) (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '27000',   'EST(ΔfH估计) (低热值)',  -- Hc
  NULL,      '无资料 (存为空)',  -- 燃烧速率
  '3',       'GBZ2.1(按CN计) MAC',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (NIOSH无IDLH)',  -- IDLH
  '丙',       'RULE(闪点>=60°C)',  -- 建规火险分级
  'L',        -- 置信度
  '受热/碱性条件分解释放HCN, 毒性后果常按HCN计'  -- 备注
);

-- 1020 丙烯醛 / Acrolein (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1020, '丙烯醛', 'Acrolein', 'C3H4O', '56.064', '107-02-8', NULL, 'UN1092', '61',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 6.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.839',   'MEM-NIST (20°C)',  -- ytmd
  '1.936',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '505000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2150',    'EST',  -- Cp
  '52.7',    'MEM-NIST',  -- Tb
  '2.8',     'NIOSH-PG',  -- 爆炸下限(V%)
  '29',      'NIOSH-PG(210 mmHg) (20 °C)',  -- Pv
  '1254',    'EST (理想气体定压比热, 25 °C)',  -- Cv
  '27600',   'EST(ΔfH) (低热值)',  -- Hc
  '0.048',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '0.3',     'GBZ2.1 MAC',  -- 接触限值
  '-3.1826',  -- 毒性系数A
  '1',        -- 毒性系数B
  '1',       'PB1999: 原式 C(mg/m³) A=-4.1, B=1, n=1; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -4.1 + 1×1×ln(56.064/22.4) = -3.1826 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-3.270, 此处不用)',  -- 毒性系数N
  2.0,       'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1021 环氧氯丙烷 / Epichlorohydrin (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1021, '环氧氯丙烷', 'Epichlorohydrin', 'C3H5ClO', '92.522', '106-89-8', NULL, 'UN2023', '61',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 6.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.181',   'MEM-NIST (20°C)',  -- ytmd
  '3.195',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '1420',    'EST',  -- Cp
  '116.1',   'MEM-NIST',  -- Tb
  '3.8',     'NIOSH-PG',  -- 爆炸下限(V%)
  '1.6',     'NIOSH-PG(13 mmHg) (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '17400',   'EST(ΔfH) (低热值)',  -- Hc
  NULL,      '无资料 (存为空)',  -- 燃烧速率
  '1',       'GBZ2.1 PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  75.0,      'NIOSH-IDLH',  -- IDLH
  '乙',       'RULE(28<=闪点<60)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 2 mg/m3'  -- 备注
);

-- 1022 甲苯二异氰酸酯(TDI) / Toluene diisocyanate (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1022, '甲苯二异氰酸酯(TDI)', 'Toluene diisocyanate', 'C9H6N2O2', '174.159', '26471-62-5(584-84-9)', NULL, 'UN2078', '61',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 6.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.22',    'NIOSH-PG (20°C)',  -- ytmd
  '6.014',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '251',     'NIOSH-PG',  -- Tb
  '0.9',     'NIOSH-PG',  -- 爆炸下限(V%)
  '0.0013',  'NIOSH-PG(0.01 mmHg@25°C) (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '无资料',     '- (低热值)',  -- Hc
  NULL,      '无资料 (存为空)',  -- 燃烧速率
  '0.1',     'GBZ2.1-X PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  2.5,       'NIOSH-IDLH(2,4-TDI)',  -- IDLH
  '丙',       'RULE(闪点>=60°C)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 0.2 mg/m3'  -- 备注
);

-- 1023 一氯化硫 / Sulfur monochloride (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1023, '一氯化硫', 'Sulfur monochloride', 'S2Cl2', '135.02', '10025-67-9', NULL, 'UN1828', '81',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 8.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.68',    'NIOSH-PG (20°C)',  -- ytmd
  '4.662',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '138',     'NIOSH-PG',  -- Tb
  '无资料',     '-',  -- 爆炸下限(V%)
  '0.93',    'NIOSH-PG(7 mmHg) (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '无资料',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  5.0,       'NIOSH-IDLH',  -- IDLH
  '丙',       'RULE(闪点>=60°C)',  -- 建规火险分级
  'L',        -- 置信度
  '遇水分解放出HCl、SO2'  -- 备注
);

-- 1024 三氧化硫 / Sulfur trioxide (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1024, '三氧化硫', 'Sulfur trioxide', 'SO3', '80.057', '7446-11-9', NULL, 'UN1829', '81',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 8.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '1.92',    'MEM-NIST(γ-SO3) (20°C)',  -- ytmd
  '2.764',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '44.8',    'MEM-NIST',  -- Tb
  '无意义',     'nonflammable',  -- 爆炸下限(V%)
  '30',      'EST(26~40;LK=40) (20 °C)',  -- Pv
  '633',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '1',       'GBZ2.1(硫酸及三氧化硫) PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (NIOSH无(硫酸15 mg/m3))',  -- IDLH
  '戊',       'RULE(不燃)',  -- 建规火险分级
  'L',        -- 置信度
  'PC-STEL 2 mg/m3; 遇湿形成硫酸雾'  -- 备注
);

-- 1025 3-氨基丙烯(烯丙胺) / Allylamine (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1025, '3-氨基丙烯(烯丙胺)', 'Allylamine', 'C3H7N', '57.096', '107-11-9', NULL, 'UN2334', '61',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 6.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.761',   'MEM-NIST (20°C)',  -- ytmd
  '1.972',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '53',      'MEM-NIST',  -- Tb
  '2.2',     'MEM-NFPA',  -- 爆炸下限(V%)
  '26',      'EST (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '35300',   'EST(ΔfH) (低热值)',  -- Hc
  NULL,      '无资料 (存为空)',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (NIOSH无)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'L',        -- 置信度
  NULL  -- 备注
);

-- 1026 溴 / Bromine (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1026, '溴', 'Bromine', 'Br2', '159.808', '7726-95-6', NULL, 'UN1744', '81',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 8.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '3.1',     'MEM-NIST (20°C)',  -- ytmd
  '5.518',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '187500',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '474',     'MEM-NIST',  -- Cp
  '58.8',    'MEM-NIST',  -- Tb
  '无意义',     'nonflammable',  -- 爆炸下限(V%)
  '23',      'NIOSH-PG(172 mmHg) (20 °C)',  -- Pv
  '225',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '0.6',     'GBZ2.1(低置信) PC-TWA',  -- 接触限值
  '-8.4702',  -- 毒性系数A
  '1',        -- 毒性系数B
  '2',       'PB1999: 原式 C(mg/m³) A=-12.4, B=1, n=2; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -12.4 + 1×2×ln(159.808/22.4) = -8.4702 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-8.645, 此处不用)',  -- 毒性系数N
  3.0,       'NIOSH-IDLH',  -- IDLH
  '乙',       'RULE(氧化剂;EST)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 2 mg/m3 (记忆)'  -- 备注
);

-- 1027 乙撑亚胺(氮丙啶) / Ethyleneimine (aziridine) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1027, '乙撑亚胺(氮丙啶)', 'Ethyleneimine (aziridine)', 'C2H5N', '43.069', '151-56-4', NULL, 'UN1185', '61',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 6.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.832',   'NIOSH-PG (20°C)',  -- ytmd
  '1.487',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '56',      'MEM-NIST',  -- Tb
  '3.3',     'NIOSH-IDLH-V',  -- 爆炸下限(V%)
  '21',      'NIOSH-PG(160 mmHg) (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '34400',   'EST(ΔfH) (低热值)',  -- Hc
  NULL,      '无资料 (存为空)',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  100.0,     'NIOSH-IDLH-V(Ca)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1028 异氰酸甲酯 / Methyl isocyanate (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1028, '异氰酸甲酯', 'Methyl isocyanate', 'C2H3NO', '57.052', '624-83-9', NULL, 'UN2480', '61',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 6.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.96',    'NIOSH-PG (20°C)',  -- ytmd
  '1.97',    'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '39.1',    'MEM-NIST',  -- Tb
  '5.3',     'NIOSH-IDLH-V',  -- 爆炸下限(V%)
  '46.4',    'NIOSH-PG(348 mmHg) (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '18500',   'EST(ΔfH) (低热值)',  -- Hc
  NULL,      '无资料 (存为空)',  -- 燃烧速率
  '0.05',    'GBZ2.1 PC-TWA',  -- 接触限值
  '-0.5456',  -- 毒性系数A
  '1',        -- 毒性系数B
  '0.7',     'PB1999: 原式 C(mg/m³) A=-1.2, B=1, n=0.7; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -1.2 + 1×0.7×ln(57.052/22.4) = -0.5456 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-0.607, 此处不用)',  -- 毒性系数N
  0.12,      'NIOSH-IDLH-2016-V',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'M',        -- 置信度
  'IDLH: 1994版3 ppm; NIOSH 2016 IDLH Value Profile (Pub. 2017-105) 改为0.12 ppm; PC-STEL 0.08 mg/m3'  -- 备注
);

-- 1029 1,3-丁二烯 / 1,3-Butadiene (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1029, '1,3-丁二烯', '1,3-Butadiene', 'C4H6', '54.092', '106-99-0', NULL, 'UN1010', '21',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.65',    'MEM-PERRY (Tb)',  -- ytmd
  '1.868',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '415000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2220',    'EST',  -- Cp
  '-4.4',    'MEM-NIST',  -- Tb
  '2',       'NIOSH-IDLH-V',  -- 爆炸下限(V%)
  '240',     'MEM-NIST;LK=240 (20 °C)',  -- Pv
  '1470',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '44550',   'CALC-HF(气) (低热值)',  -- Hc
  '0.107',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '无意义',     '未填入 PC-TWA 5 mg/m³ (GBZ2.1): 无毒性概率函数时计算把本栏当作30分钟致死浓度, 而本物质急性吸入毒性低 (UN 2.1类), 不作中毒后果',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  2000.0,    'NIOSH-IDLH-2016-V(10%LEL)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1030 二甲醚 / Dimethyl ether (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1030, '二甲醚', 'Dimethyl ether', 'C2H6O', '46.069', '115-10-6', NULL, 'UN1033', '21040',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.735',   'MEM-PERRY (Tb)',  -- ytmd
  '1.591',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '467000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2220',    'EST',  -- Cp
  '-24.8',   'MEM-NIST',  -- Tb
  '3.4',     'MEM-NFPA',  -- 爆炸下限(V%)
  '510',     'MEM-NIST;LK=514 (20 °C)',  -- Pv
  '1410',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '28840',   'CALC-HF(气) (低热值)',  -- Hc
  '0.062',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (NIOSH无)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1031 甲烷(天然气) / Methane (natural gas, LNG) (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1031, '甲烷(天然气)', 'Methane (natural gas, LNG)', 'CH4', '16.043', '74-82-8(8006-14-2)', NULL, 'UN1971/UN1972(LNG)', '21007',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.423',   'MEM-NIST (Tb)',  -- ytmd
  '0.554',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '510000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '3480',    'MEM-PERRY',  -- Cp
  '-161.5',  'MEM-NIST',  -- Tb
  '5',       'MEM-NFPA',  -- 爆炸下限(V%)
  '无意义',     '超临界(Tc=-82.6°C) (20 °C)',  -- Pv
  '2226',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '50030',   'CALC-HF (低热值)',  -- Hc
  '0.078',   'BABR1983(LNG)',  -- 燃烧速率
  '无意义',     '单纯窒息性 -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无意义 (单纯窒息性)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'H',        -- 置信度
  '天然气按甲烷计; 燃烧速率为LNG池火'  -- 备注
);

-- 1032 氯乙烯 / Vinyl chloride (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1032, '氯乙烯', 'Vinyl chloride', 'C2H3Cl', '62.496', '75-01-4', NULL, 'UN1086', '21037',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.969',   'MEM-PERRY (Tb)',  -- ytmd
  '2.158',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '333000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1150',    'EST',  -- Cp
  '-13.4',   'MEM-NIST',  -- Tb
  '3.6',     'NIOSH-PG',  -- 爆炸下限(V%)
  '343',     'MEM-NIST;LK=342 (20 °C)',  -- Pv
  '859',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '18500',   'CALC-HF(ΔfH不确定±3%) (低热值)',  -- Hc
  '0.056',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '无意义',     '未填入 PC-TWA 10 mg/m³ (GBZ2.1-X): 无毒性概率函数时计算把本栏当作30分钟致死浓度, 而本物质急性吸入毒性低 (UN 2.1类), 不作中毒后果',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (NIOSH Ca, N.D.)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1033 氢 / Hydrogen (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1033, '氢', 'Hydrogen', 'H2', '2.016', '1333-74-0', NULL, 'UN1049/UN1966(液)', '21001',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.0708',  'MEM-NIST (Tb)',  -- ytmd
  '0.07',    'CALC-AIR(Mw/28.96)',  -- qtmd
  '446000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '9690',    'MEM-NIST',  -- Cp
  '-252.9',  'MEM-NIST',  -- Tb
  '4',       'MEM-NFPA',  -- 爆炸下限(V%)
  '无意义',     '超临界 (20 °C)',  -- Pv
  '14300',   'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '119960',  'CALC-HF (低热值)',  -- Hc
  '0.017',   'BABR1983(LH2)',  -- 燃烧速率
  '无意义',     '单纯窒息性 -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无意义 (单纯窒息性)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1034 液化石油气(按丙烷计) / LPG (propane basis) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1034, '液化石油气(按丙烷计)', 'LPG (propane basis)', 'C3H8', '44.097', '68476-85-7', NULL, 'UN1075', '21053',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.581',   'MEM-PERRY(丙烷) (Tb)',  -- ytmd
  '1.523',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '432000',  'MEM-NIST(丙烷) (J/kg, Tb下)',  -- Hv
  '2240',    'MEM-PERRY',  -- Cp
  '-42.1',   'MEM-NIST(丙烷)',  -- Tb
  '2.1',     'MEM-NFPA(丙烷)',  -- 爆炸下限(V%)
  '836',     'MEM-NIST(丙烷);丙丁烷混合物约300~800 (20 °C)',  -- Pv
  '1669',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '46330',   'CALC-HF(丙烷) (低热值)',  -- Hc
  '0.099',   'BABR1983(LPG)',  -- 燃烧速率
  '无意义',     '未填入 PC-TWA 1000 mg/m³ (GBZ2.1): 无毒性概率函数时计算把本栏当作30分钟致死浓度, 而本物质急性吸入毒性低 (UN 2.1类), 不作中毒后果',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  2000.0,    'NIOSH-IDLH(LPG,10%LEL)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  '组成随产地变化(丙烷/丁烷/丙烯/丁烯); 本行所有物性按丙烷; PC-STEL 1500 mg/m3; Mw为丙烷值(1:1丙丁烷约51)'  -- 备注
);

-- 1035 丙烷 / Propane (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1035, '丙烷', 'Propane', 'C3H8', '44.097', '74-98-6', NULL, 'UN1978', '21011',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.581',   'MEM-PERRY (Tb)',  -- ytmd
  '1.523',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '432000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2240',    'MEM-PERRY',  -- Cp
  '-42.1',   'MEM-NIST',  -- Tb
  '2.1',     'NIOSH-PG',  -- 爆炸下限(V%)
  '836',     'MEM-NIST;LK=841 (20 °C)',  -- Pv
  '1669',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '46330',   'CALC-HF (低热值)',  -- Hc
  '0.099',   'BABR1983(LPG)',  -- 燃烧速率
  '无资料',     'GBZ2.1未单列 -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  2100.0,    'NIOSH-IDLH(10%LEL)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1036 正丁烷 / n-Butane (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1036, '正丁烷', 'n-Butane', 'C4H10', '58.124', '106-97-8', NULL, 'UN1011', '21012',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.601',   'MEM-PERRY;NIOSH-PG-V 0.6 (Tb)',  -- ytmd
  '2.007',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '386000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2280',    'MEM-PERRY',  -- Cp
  '-0.5',    'MEM-NIST;NIOSH-PG-V 31°F',  -- Tb
  '1.6',     'NIOSH-PG-V',  -- 爆炸下限(V%)
  '208',     'NIOSH-PG-V(2.05 atm);LK=208 (20 °C)',  -- Pv
  '1695',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '45720',   'CALC-HF (低热值)',  -- Hc
  '0.078',   'BABR1983(butane)',  -- 燃烧速率
  '无意义',     '未填入 PC-TWA 2000 mg/m³ (GBZ2.1(丁烷)): 无毒性概率函数时计算把本栏当作30分钟致死浓度, 而本物质急性吸入毒性低 (UN 2.1类), 不作中毒后果',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  1600.0,    'NIOSH-IDLH-2016-V(10%LEL)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'H',        -- 置信度
  'NFPA/Zabetakis LEL 1.8~1.9%'  -- 备注
);

-- 1037 异丁烷 / Isobutane (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1037, '异丁烷', 'Isobutane', 'C4H10', '58.124', '75-28-5', NULL, 'UN1969', '21',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.594',   'MEM-PERRY (Tb)',  -- ytmd
  '2.007',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '367000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2200',    'EST',  -- Cp
  '-11.7',   'MEM-NIST',  -- Tb
  '1.8',     'MEM-NFPA',  -- 爆炸下限(V%)
  '303',     'CALC-LK (20 °C)',  -- Pv
  '1665',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '45580',   'CALC-HF (低热值)',  -- Hc
  '0.078',   'BABR1983(butane,类比)',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无资料 (NIOSH N.D.)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1038 一甲胺 / Methylamine (anhydrous) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1038, '一甲胺', 'Methylamine (anhydrous)', 'CH5N', '31.058', '74-89-5', NULL, 'UN1061', '21',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.7',     'EST (Tb)',  -- ytmd
  '1.072',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '824000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '3280',    'EST',  -- Cp
  '-6.3',    'MEM-NIST',  -- Tb
  '4.9',     'NIOSH-IDLH-V',  -- 爆炸下限(V%)
  '300',     'NIOSH-PG(3.0 atm);LK=297 (20 °C)',  -- Pv
  '1613',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '31400',   'CALC-HF(气) (低热值)',  -- Hc
  '0.038',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '无意义',     '未填入 PC-TWA 5 mg/m³ (GBZ2.1): 无毒性概率函数时计算把本栏当作30分钟致死浓度, 而本物质急性吸入毒性低 (UN 2.1类), 不作中毒后果',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  100.0,     'NIOSH-IDLH-V',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 10 mg/m3'  -- 备注
);

-- 1039 乙炔 / Acetylene (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1039, '乙炔', 'Acetylene', 'C2H2', '26.038', '74-86-2', NULL, 'UN1001(溶解乙炔)', '21024',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.61',    'EST (三相点(-80.8°C))',  -- ytmd
  '0.899',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '1 atm下升华 (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '-84',     'MEM-NIST(升华点)',  -- Tb
  '2.5',     'MEM-NFPA',  -- 爆炸下限(V%)
  '4370',    'CALC-LK (20 °C)',  -- Pv
  '1690',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '48250',   'CALC-HF (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无资料 (NIOSH N.D.)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  '工业乙炔溶于丙酮/DMF储存于气瓶; 可分解爆炸'  -- 备注
);

-- 1040 乙烯 / Ethylene (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1040, '乙烯', 'Ethylene', 'C2H4', '28.054', '74-85-1', NULL, 'UN1962/UN1038(冷冻液)', '21016',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.568',   'MEM-NIST (Tb)',  -- ytmd
  '0.969',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '482000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2420',    'MEM-PERRY',  -- Cp
  '-103.7',  'MEM-NIST',  -- Tb
  '2.7',     'MEM-NFPA',  -- 爆炸下限(V%)
  '无意义',     '超临界(Tc=9.2°C) (20 °C)',  -- Pv
  '1529',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '47160',   'CALC-HF (低热值)',  -- Hc
  '0.098',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无意义 (单纯窒息性)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1041 氧(压缩的或液化的) / Oxygen (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1041, '氧(压缩的或液化的)', 'Oxygen', 'O2', '31.998', '7782-44-7', NULL, 'UN1072/UN1073(液)', '22001',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.141',   'MEM-NIST (Tb)',  -- ytmd
  '1.105',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '213000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1700',    'MEM-NIST',  -- Cp
  '-183',    'MEM-NIST',  -- Tb
  '无意义',     '助燃',  -- 爆炸下限(V%)
  '无意义',     '超临界 (20 °C)',  -- Pv
  '918',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '无意义',     '- -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无意义 (-)',  -- IDLH
  '乙',       'RULE(助燃气体)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1042 苯 / Benzene (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1042, '苯', 'Benzene', 'C6H6', '78.114', '71-43-2', NULL, 'UN1114', '32050',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.879',   'MEM-NIST (20°C)',  -- ytmd
  '2.697',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '393000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1740',    'MEM-NIST',  -- Cp
  '80.1',    'MEM-NIST',  -- Tb
  '1.2',     'NIOSH-PG',  -- 爆炸下限(V%)
  '10',      'MEM-NIST (20 °C)',  -- Pv
  '1055',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '40140',   'CALC-HF(液) (低热值)',  -- Hc
  '0.085',   'BABR1983',  -- 燃烧速率
  '6',       'GBZ2.1-X PC-TWA',  -- 接触限值
  '-109.78',  -- 毒性系数A
  '5.3',      -- 毒性系数B
  '2',       'PB无此物质; 采用CCPS2000(World Bank) (原式C即为ppm, 无需换算)',  -- 毒性系数N
  500.0,     'NIOSH-IDLH(Ca)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 10 mg/m3'  -- 备注
);

-- 1043 苯乙烯 / Styrene (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1043, '苯乙烯', 'Styrene', 'C8H8', '104.152', '100-42-5', NULL, 'UN2055', '33541',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.906',   'MEM-NIST (20°C)',  -- ytmd
  '3.596',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '353000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1750',    'MEM-NIST',  -- Cp
  '145.2',   'MEM-NIST',  -- Tb
  '0.9',     'NIOSH-PG',  -- 爆炸下限(V%)
  '0.67',    'NIOSH-PG(5 mmHg) (20 °C)',  -- Pv
  '1172',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '40510',   'CALC-HF(液) (低热值)',  -- Hc
  '0.071',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '50',      'GBZ2.1 PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  700.0,     'NIOSH-IDLH',  -- IDLH
  '乙',       'RULE(28<=闪点<60)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 100 mg/m3'  -- 备注
);

-- 1044 丙酮 / Acetone (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1044, '丙酮', 'Acetone', 'C3H6O', '58.08', '67-64-1', NULL, 'UN1090', '31025',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.791',   'MEM-NIST (20°C)',  -- ytmd
  '2.006',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '501000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2160',    'MEM-NIST',  -- Cp
  '56.1',    'MEM-NIST',  -- Tb
  '2.5',     'NIOSH-PG',  -- 爆炸下限(V%)
  '24.6',    'MEM-NIST (20 °C)',  -- Pv
  '1283',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '28540',   'CALC-HF(液) (低热值)',  -- Hc
  '0.041',   'BABR1983',  -- 燃烧速率
  '300',     'GBZ2.1 PC-TWA',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  2500.0,    'NIOSH-IDLH(10%LEL)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 450 mg/m3'  -- 备注
);

-- 1045 2-丙烯腈 / Acrylonitrile (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1045, '2-丙烯腈', 'Acrylonitrile', 'C3H3N', '53.064', '107-13-1', NULL, 'UN1093', '32162',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.806',   'MEM-NIST;NIOSH-PG-V 0.81 (20°C)',  -- ytmd
  '1.832',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '614000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2080',    'MEM-NIST',  -- Cp
  '77.3',    'MEM-NIST;NIOSH-PG-V 171°F',  -- Tb
  '3',       'NIOSH-PG-V',  -- 爆炸下限(V%)
  '11.1',    'NIOSH-PG-V(83 mmHg) (20 °C)',  -- Pv
  '1208',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '31860',   'CALC-HF(液) (低热值)',  -- Hc
  '0.043',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '1',       'GBZ2.1-X PC-TWA',  -- 接触限值
  '-7.4788',  -- 毒性系数A
  '1',        -- 毒性系数B
  '1.3',     'PB1999: 原式 C(mg/m³) A=-8.6, B=1, n=1.3; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -8.6 + 1×1.3×ln(53.064/22.4) = -7.4788 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-7.593, 此处不用)',  -- 毒性系数N
  85.0,      'NIOSH-PG-V(Ca[85 ppm])',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 2 mg/m3; NIOSH 2016年发布丙烯腈IDLH Value Profile, 数值未在本次核实'  -- 备注
);

-- 1046 二硫化碳 / Carbon disulfide (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1046, '二硫化碳', 'Carbon disulfide', 'CS2', '76.131', '75-15-0', NULL, 'UN1131', '31050',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.263',   'MEM-NIST (20°C)',  -- ytmd
  '2.629',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '351000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1000',    'MEM-NIST',  -- Cp
  '46.2',    'MEM-NIST',  -- Tb
  '1.3',     'NIOSH-PG',  -- 爆炸下限(V%)
  '39.7',    'MEM-NIST (20 °C)',  -- Pv
  '596',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '14130',   'CALC-HF(液,→SO2) (低热值)',  -- Hc
  '0.037',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '5',       'GBZ2.1-X PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  500.0,     'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 10 mg/m3; 自燃点约90 °C'  -- 备注
);

-- 1047 环己烷 / Cyclohexane (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1047, '环己烷', 'Cyclohexane', 'C6H12', '84.162', '110-82-7', NULL, 'UN1145', '31004',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.779',   'MEM-NIST (20°C)',  -- ytmd
  '2.906',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '356000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1850',    'MEM-NIST',  -- Cp
  '80.7',    'MEM-NIST',  -- Tb
  '1.3',     'NIOSH-PG',  -- 爆炸下限(V%)
  '10.3',    'MEM-NIST (20 °C)',  -- Pv
  '1263',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '43430',   'CALC-HF(液) (低热值)',  -- Hc
  '0.093',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '250',     'GBZ2.1 PC-TWA',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  1300.0,    'NIOSH-IDLH(10%LEL)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1048 1,2-环氧丙烷 / Propylene oxide (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1048, '1,2-环氧丙烷', 'Propylene oxide', 'C3H6O', '58.08', '75-56-9', NULL, 'UN1280', '31',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 3.1 (闪点<-18 °C) (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.829',   'MEM-NIST (20°C)',  -- ytmd
  '2.006',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '471000',  'EST(27.4 kJ/mol) (J/kg, Tb下)',  -- Hv
  '2070',    'MEM-NIST',  -- Cp
  '34.2',    'MEM-NIST',  -- Tb
  '2.3',     'NIOSH-PG',  -- 爆炸下限(V%)
  '58.8',    'NIOSH-PG(445 mmHg) (20 °C)',  -- Pv
  '1250',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '30700',   'CALC-HF(液) (低热值)',  -- Hc
  '0.061',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '5',       'GBZ2.1 PC-TWA',  -- 接触限值
  '-7.415',   -- 毒性系数A
  '0.509',    -- 毒性系数B
  '2',       'PB无此物质; 采用CCPS2000 (原式C即为ppm, 无需换算)',  -- 毒性系数N
  400.0,     'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1049 甲苯 / Toluene (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1049, '甲苯', 'Toluene', 'C7H8', '92.141', '108-88-3', NULL, 'UN1294', '32052',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.867',   'MEM-NIST (20°C)',  -- ytmd
  '3.182',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '360000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1710',    'MEM-NIST',  -- Cp
  '110.6',   'MEM-NIST',  -- Tb
  '1.1',     'NIOSH-PG',  -- 爆炸下限(V%)
  '2.9',     'MEM-NIST (20 °C)',  -- Pv
  '1125',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '40530',   'CALC-HF(液) (低热值)',  -- Hc
  '0.079',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '50',      'GBZ2.1-X PC-TWA',  -- 接触限值
  '-6.794',   -- 毒性系数A
  '0.408',    -- 毒性系数B
  '2.5',     'PB无此物质; 采用CCPS2000 (原式C即为ppm, 无需换算)',  -- 毒性系数N
  500.0,     'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 100 mg/m3'  -- 备注
);

-- 1050 甲醇 / Methanol (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1050, '甲醇', 'Methanol', 'CH4O', '32.042', '67-56-1', NULL, 'UN1230', '32058',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (-V: 公开化学品安全技术说明书所载)',  -- 来源_W_no
  '0.791',   'MEM-NIST (20°C)',  -- ytmd
  '1.106',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '1099000', 'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2530',    'MEM-NIST',  -- Cp
  '64.7',    'MEM-NIST',  -- Tb
  '6',       'NIOSH-PG',  -- 爆炸下限(V%)
  '12.9',    'MEM-NIST (20 °C)',  -- Pv
  '1376',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '19910',   'CALC-HF(液) (低热值)',  -- Hc
  '0.017',   'BABR1983',  -- 燃烧速率
  '25',      'GBZ2.1-X PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  6000.0,    'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 50 mg/m3'  -- 备注
);

-- 1051 汽油(含乙醇汽油、甲醇汽油) / Gasoline (petrol) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1051, '汽油(含乙醇汽油、甲醇汽油)', 'Gasoline (petrol)', 'mixture(C4~C12)', '100', '86290-81-5', NULL, 'UN1203', '31001',
  'CAS/UN: MEM(危险化学品目录2015/ERG); EST(70~110); RTECS号无资料',  -- 来源_标识
  'EST(70~110)',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.73',    'EST(0.70~0.78) (20°C)',  -- ytmd
  '3.453',   'CALC-AIR(Mw/28.96); 估计Mw',  -- qtmd
  '350000',  'EST (J/kg, Tb下)',  -- Hv
  '2220',    'EST',  -- Cp
  '40',      'EST(初馏点;馏程约30~205)',  -- Tb
  '1.4',     'NIOSH-PG',  -- 爆炸下限(V%)
  '45',      'EST(随RVP约30~60) (20 °C)',  -- Pv
  '1700',    'EST (理想气体定压比热, 25 °C)',  -- Cv
  '43700',   'MEM-BABR1983表(ΔHc) (低热值)',  -- Hc
  '0.055',   'BABR1983',  -- 燃烧速率
  '300',     'GBZ2.1(溶剂汽油) PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (NIOSH Ca, N.D.)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'M',        -- 置信度
  'Mw取约100(EST,70~110)'  -- 备注
);

-- 1052 乙醇 / Ethanol (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1052, '乙醇', 'Ethanol', 'C2H6O', '46.069', '64-17-5', NULL, 'UN1170', '32061',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.789',   'MEM-NIST (20°C)',  -- ytmd
  '1.591',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '837000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2440',    'MEM-NIST',  -- Cp
  '78.3',    'MEM-NIST',  -- Tb
  '3.3',     'NIOSH-PG',  -- 爆炸下限(V%)
  '5.9',     'MEM-NIST (20 °C)',  -- Pv
  '1424',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '26810',   'CALC-HF(液) (低热值)',  -- Hc
  '0.015',   'BABR1983',  -- 燃烧速率
  '无资料',     'GBZ2.1未列 -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  3300.0,    'NIOSH-IDLH(10%LEL)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1053 乙醚 / Diethyl ether (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1053, '乙醚', 'Diethyl ether', 'C4H10O', '74.123', '60-29-7', NULL, 'UN1155', '31026',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.713',   'MEM-NIST (20°C)',  -- ytmd
  '2.559',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '358000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2330',    'MEM-NIST',  -- Cp
  '34.6',    'MEM-NIST',  -- Tb
  '1.9',     'NIOSH-PG',  -- 爆炸下限(V%)
  '58.7',    'MEM-NIST (20 °C)',  -- Pv
  '1612',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '33780',   'CALC-HF(液) (低热值)',  -- Hc
  '0.085',   'BABR1983',  -- 燃烧速率
  '300',     'GBZ2.1 PC-TWA',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  1900.0,    'NIOSH-IDLH(10%LEL)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 500 mg/m3'  -- 备注
);

-- 1054 乙酸乙酯 / Ethyl acetate (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1054, '乙酸乙酯', 'Ethyl acetate', 'C4H8O2', '88.106', '141-78-6', NULL, 'UN1173', '32127',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.901',   'MEM-NIST (20°C)',  -- ytmd
  '3.042',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '362000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1930',    'MEM-NIST',  -- Cp
  '77.1',    'MEM-NIST',  -- Tb
  '2',       'NIOSH-PG',  -- 爆炸下限(V%)
  '9.7',     'MEM-NIST (20 °C)',  -- Pv
  '1289',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '23400',   'CALC-HF(液) (低热值)',  -- Hc
  '0.05',    'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '200',     'GBZ2.1 PC-TWA',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  2000.0,    'NIOSH-IDLH(10%LEL)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 300 mg/m3'  -- 备注
);

-- 1055 正己烷 / n-Hexane (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1055, '正己烷', 'n-Hexane', 'C6H14', '86.178', '110-54-3', NULL, 'UN1208', '31005',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.659',   'MEM-NIST (20°C)',  -- ytmd
  '2.976',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '335000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2270',    'MEM-NIST',  -- Cp
  '68.7',    'MEM-NIST',  -- Tb
  '1.1',     'NIOSH-PG',  -- 爆炸下限(V%)
  '16.2',    'MEM-NIST (20 °C)',  -- Pv
  '1661',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '44730',   'CALC-HF(液) (低热值)',  -- Hc
  '0.074',   'BABR1983',  -- 燃烧速率
  '100',     'GBZ2.1 PC-TWA',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  1100.0,    'NIOSH-IDLH(10%LEL)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 180 mg/m3'  -- 备注
);

-- 1056 丙烯 / Propylene (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1056, '丙烯', 'Propylene', 'C3H6', '42.081', '115-07-1', NULL, 'UN1077', '21018',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.609',   'MEM-PERRY (Tb)',  -- ytmd
  '1.453',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '438000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2190',    'EST',  -- Cp
  '-47.6',   'MEM-NIST',  -- Tb
  '2',       'MEM-NFPA',  -- 爆炸下限(V%)
  '1020',    'MEM-NIST;LK=1021 (20 °C)',  -- Pv
  '1528',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '45770',   'CALC-HF (低热值)',  -- Hc
  '0.104',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无意义 (单纯窒息性)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1057 乙烷 / Ethane (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1057, '乙烷', 'Ethane', 'C2H6', '30.07', '74-84-0', NULL, 'UN1035/UN1961(冷冻液)', '21009',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.544',   'MEM-NIST (Tb)',  -- ytmd
  '1.038',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '489000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2430',    'EST',  -- Cp
  '-88.6',   'MEM-NIST',  -- Tb
  '3',       'MEM-NFPA',  -- 爆炸下限(V%)
  '3770',    'CALC-LK (20 °C)',  -- Pv
  '1746',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '47510',   'CALC-HF (低热值)',  -- Hc
  '0.097',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无意义 (单纯窒息性)',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'H',        -- 置信度
  NULL  -- 备注
);

-- 1058 石脑油 / Naphtha (petroleum) (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1058, '石脑油', 'Naphtha (petroleum)', 'mixture(C5~C10)', '95', '8030-30-6', NULL, 'UN1268/UN1256', '31',
  'CAS/UN: MEM(危险化学品目录2015/ERG); EST(85~105); RTECS号无资料',  -- 来源_标识
  'EST(85~105)',  -- 来源_Mw
  'GB 6944 类项 3.1 (闪点<-18 °C) (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.7',     'EST(0.65~0.75) (20°C)',  -- ytmd
  '3.28',    'CALC-AIR(Mw/28.96); 估计Mw',  -- qtmd
  '330000',  'EST (J/kg, Tb下)',  -- Hv
  '2100',    'EST',  -- Cp
  '40',      'EST(初馏点;馏程约30~200)',  -- Tb
  '1.1',     'NIOSH-PG(petroleum distillates)',  -- 爆炸下限(V%)
  '20',      'EST (20 °C)',  -- Pv
  '1650',    'EST (理想气体定压比热, 25 °C)',  -- Cv
  '44000',   'EST (低热值)',  -- Hc
  '0.048',   'BABR1983(benzine,类比)',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  1100.0,    'NIOSH-IDLH(petroleum distillates,10%LEL)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'L',        -- 置信度
  'Mw约90~100(EST); 初馏点≤35 °C者为易燃液体类别1(W5.1, 10 t)'  -- 备注
);

-- 1059 煤油 / Kerosene (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1059, '煤油', 'Kerosene', 'mixture(C9~C16)', '170', '8008-20-6', NULL, 'UN1223', '33501',
  'CAS/UN: MEM(危险化学品目录2015/ERG); EST(150~190); RTECS号无资料',  -- 来源_标识
  'EST(150~190)',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.8',     'EST(0.78~0.82) (20°C)',  -- ytmd
  '5.87',    'CALC-AIR(Mw/28.96); 估计Mw',  -- qtmd
  '250000',  'EST (J/kg, Tb下)',  -- Hv
  '2010',    'EST',  -- Cp
  '150',     'EST(初馏点;馏程约150~300)',  -- Tb
  '0.7',     'NIOSH-PG',  -- 爆炸下限(V%)
  '0.3',     'EST (20 °C)',  -- Pv
  '1650',    'EST (理想气体定压比热, 25 °C)',  -- Cv
  '43200',   'MEM-BABR1983表(ΔHc) (低热值)',  -- Hc
  '0.039',   'BABR1983',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (NIOSH N.D.)',  -- IDLH
  '乙',       'RULE(28<=闪点<60)',  -- 建规火险分级
  'M',        -- 置信度
  'Mw约170(EST)'  -- 备注
);

-- 1060 柴油 / Diesel fuel (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1060, '柴油', 'Diesel fuel', 'mixture(C10~C22)', '200', '68334-30-5', NULL, 'UN1202', '33',
  'CAS/UN: MEM(危险化学品目录2015/ERG); EST(180~230); RTECS号无资料',  -- 来源_标识
  'EST(180~230)',  -- 来源_Mw
  'GB 6944 类项 3.3 (闪点23~61 °C) (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.84',    'EST(0.82~0.86) (20°C)',  -- ytmd
  '6.906',   'CALC-AIR(Mw/28.96); 估计Mw',  -- qtmd
  '230000',  'EST (J/kg, Tb下)',  -- Hv
  '2050',    'EST',  -- Cp
  '180',     'EST(初馏点;馏程约180~370)',  -- Tb
  '0.6',     'EST',  -- 爆炸下限(V%)
  '0.04',    'EST (20 °C)',  -- Pv
  '1650',    'EST (理想气体定压比热, 25 °C)',  -- Cv
  '42800',   'EST (低热值)',  -- Hc
  '0.045',   'EST(轻质燃料油/JP-5类比)',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (-)',  -- IDLH
  '丙',       'RULE(0号柴油闪点>=60°C; 低凝柴油为乙类)',  -- 建规火险分级
  'L',        -- 置信度
  'Mw约200(EST)'  -- 备注
);

-- 1061 原油 / Crude oil (置信度 L)
INSERT INTO 危险化学品 VALUES (
  1061, '原油', 'Crude oil', 'mixture', '200', '8002-05-9', NULL, 'UN1267', '32',
  'CAS/UN: MEM(危险化学品目录2015/ERG); -; RTECS号无资料',  -- 来源_标识
  'EST: 原油平均分子量约150~300 (随油品), 取代表值200; 参考表为无资料, 而分子量不是数字时泄漏计算不计算该物质',  -- 来源_Mw
  'GB 6944 类项 3.2 (闪点随油品, 取-18~23 °C档; EST) (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.85',    'EST(0.80~0.95) (20°C)',  -- ytmd
  '无资料',     '-',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '1900',    'EST',  -- Cp
  '无资料',     '宽馏程',  -- Tb
  '1',       'EST',  -- 爆炸下限(V%)
  '无资料',     '随油品 (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '42600',   'MEM-BABR1983表(42.5~42.7) (低热值)',  -- Hc
  '0.035',   'BABR1983(crude 0.022~0.045)',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (-)',  -- IDLH
  '甲',       'RULE(多数原油闪点<28°C; GB50160为甲B)',  -- 建规火险分级
  'L',        -- 置信度
  NULL  -- 备注
);

-- 1062 二甲苯(混合) / Xylenes (mixed) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1062, '二甲苯(混合)', 'Xylenes (mixed)', 'C8H10', '106.168', '1330-20-7', NULL, 'UN1307', '33535',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.864',   'MEM-NIST (20°C)',  -- ytmd
  '3.666',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '340000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1720',    'MEM-NIST',  -- Cp
  '139',     'MEM-NIST(137~144)',  -- Tb
  '1',       'NIOSH-PG(0.9~1.1)',  -- 爆炸下限(V%)
  '0.8',     'MEM-NIST (20 °C)',  -- Pv
  '1196',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '40810',   'CALC-HF(液) (低热值)',  -- Hc
  '0.09',    'BABR1983',  -- 燃烧速率
  '50',      'GBZ2.1-X PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  900.0,     'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(闪点<28°C; 邻二甲苯为乙类)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 100 mg/m3'  -- 备注
);

-- 1063 乙苯 / Ethylbenzene (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1063, '乙苯', 'Ethylbenzene', 'C8H10', '106.168', '100-41-4', NULL, 'UN1175', '32053',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.867',   'MEM-NIST (20°C)',  -- ytmd
  '3.666',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '335000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1725',    'MEM-NIST',  -- Cp
  '136.2',   'MEM-NIST',  -- Tb
  '0.8',     'NIOSH-PG',  -- 爆炸下限(V%)
  '0.93',    'NIOSH-PG(7 mmHg) (20 °C)',  -- Pv
  '1209',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '40920',   'CALC-HF(液) (低热值)',  -- Hc
  '0.076',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '100',     'GBZ2.1 PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  800.0,     'NIOSH-IDLH(10%LEL)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 150 mg/m3'  -- 备注
);

-- 1064 甲基叔丁基醚 / Methyl tert-butyl ether (MTBE) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1064, '甲基叔丁基醚', 'Methyl tert-butyl ether (MTBE)', 'C5H12O', '88.15', '1634-04-4', NULL, 'UN2398', '31',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 3.1 (闪点<-18 °C) (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.741',   'MEM-NIST (20°C)',  -- ytmd
  '3.044',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '317000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2130',    'MEM-NIST',  -- Cp
  '55.2',    'MEM-NIST',  -- Tb
  '1.6',     'MEM-NFPA',  -- 爆炸下限(V%)
  '27',      'MEM-NIST (20 °C)',  -- Pv
  '1520',    'EST (理想气体定压比热, 25 °C)',  -- Cv
  '35220',   'CALC-HF(液) (低热值)',  -- Hc
  '0.09',    'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '无资料',     '- -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无资料 (NIOSH无)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1065 乙醛 / Acetaldehyde (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1065, '乙醛', 'Acetaldehyde', 'C2H4O', '44.053', '75-07-0', NULL, 'UN1089', '31',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 3.1 (闪点<-18 °C) (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.784',   'MEM-NIST (20°C)',  -- ytmd
  '1.521',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '585000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2020',    'EST',  -- Cp
  '20.2',    'MEM-NIST',  -- Tb
  '4',       'NIOSH-PG',  -- 爆炸下限(V%)
  '98.7',    'NIOSH-PG(740 mmHg) (20 °C)',  -- Pv
  '1255',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '24480',   'CALC-HF(液) (低热值)',  -- Hc
  '0.042',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '45',      'GBZ2.1 MAC',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  2000.0,    'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1066 乙酸 / Acetic acid (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1066, '乙酸', 'Acetic acid', 'C2H4O2', '60.052', '64-19-7', NULL, 'UN2789', '81601',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.049',   'MEM-NIST (20°C)',  -- ytmd
  '2.074',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '395000',  'MEM-NIST(单体基准, 蒸气二聚) (J/kg, Tb下)',  -- Hv
  '2050',    'MEM-NIST',  -- Cp
  '117.9',   'MEM-NIST',  -- Tb
  '4',       'NIOSH-PG',  -- 爆炸下限(V%)
  '1.5',     'NIOSH-PG(11 mmHg) (20 °C)',  -- Pv
  '1056',    'MEM-NIST(单体) (理想气体定压比热, 25 °C)',  -- Cv
  '13090',   'CALC-HF(液) (低热值)',  -- Hc
  '0.022',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '10',      'GBZ2.1 PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  50.0,      'NIOSH-IDLH',  -- IDLH
  '乙',       'RULE(28<=闪点<60)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 20 mg/m3'  -- 备注
);

-- 1067 乙酸乙烯酯 / Vinyl acetate (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1067, '乙酸乙烯酯', 'Vinyl acetate', 'C4H6O2', '86.09', '108-05-4', NULL, 'UN1301', '32128',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.932',   'MEM-NIST (20°C)',  -- ytmd
  '2.973',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '380000',  'EST (J/kg, Tb下)',  -- Hv
  '1960',    'EST',  -- Cp
  '72.7',    'MEM-NIST',  -- Tb
  '2.6',     'NIOSH-PG',  -- 爆炸下限(V%)
  '11.1',    'NIOSH-PG(83 mmHg) (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '22650',   'CALC-HF(液) (低热值)',  -- Hc
  '0.047',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '10',      'GBZ2.1 PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (NIOSH无)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 15 mg/m3'  -- 备注
);

-- 1068 丙烯酸 / Acrylic acid (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1068, '丙烯酸', 'Acrylic acid', 'C3H4O2', '72.063', '79-10-7', NULL, 'UN2218', '81617',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.051',   'MEM-NIST (20°C)',  -- ytmd
  '2.488',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '无资料',     '- (J/kg, Tb下)',  -- Hv
  '2020',    'EST',  -- Cp
  '141',     'MEM-NIST',  -- Tb
  '2.4',     'MEM-NFPA',  -- 爆炸下限(V%)
  '0.4',     'MEM-NIST (20 °C)',  -- Pv
  '无资料',     '- (理想气体定压比热, 25 °C)',  -- Cv
  '17770',   'CALC-HF(液) (低热值)',  -- Hc
  NULL,      '无资料 (存为空)',  -- 燃烧速率
  '6',       'GBZ2.1 PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  NULL,      '无资料 (NIOSH无)',  -- IDLH
  '乙',       'RULE(28<=闪点<60)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1069 氯甲烷 / Methyl chloride (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1069, '氯甲烷', 'Methyl chloride', 'CH3Cl', '50.485', '74-87-3', NULL, 'UN1063', '23040',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (-V: 公开化学品安全技术说明书所载)',  -- 来源_W_no
  '0.99',    'EST (Tb)',  -- ytmd
  '1.743',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '424000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1580',    'EST',  -- Cp
  '-24.2',   'MEM-NIST',  -- Tb
  '8.1',     'NIOSH-PG',  -- 爆炸下限(V%)
  '490',     'NIOSH-PG(5 atm);LK=495 (20 °C)',  -- Pv
  '806',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '12790',   'CALC-HF(→HCl) (低热值)',  -- Hc
  '0.03',    'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '无意义',     '未填入 PC-TWA 60 mg/m³ (GBZ2.1): 无毒性概率函数时计算把本栏当作30分钟致死浓度, 而本物质急性吸入毒性低 (UN 2.1类), 不作中毒后果',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  2000.0,    'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 120 mg/m3'  -- 备注
);

-- 1070 甲硫醇 / Methyl mercaptan (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1070, '甲硫醇', 'Methyl mercaptan', 'CH4S', '48.103', '74-93-1', NULL, 'UN1064', '23',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.3 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.88',    'EST (Tb)',  -- ytmd
  '1.661',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '511000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1880',    'EST',  -- Cp
  '6',       'MEM-NIST',  -- Tb
  '3.9',     'NIOSH-PG',  -- 爆炸下限(V%)
  '170',     'NIOSH-PG(1.7 atm);LK=164 (20 °C)',  -- Pv
  '1043',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '23900',   'CALC-HF(→SO2) (低热值)',  -- Hc
  '0.047',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '1',       'GBZ2.1 PC-TWA; 无毒性概率函数, 计算据此推算毒性系数(偏保守, 日志提示)',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  150.0,     'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1071 二甲胺 / Dimethylamine (anhydrous) (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1071, '二甲胺', 'Dimethylamine (anhydrous)', 'C2H7N', '45.085', '124-40-3', NULL, 'UN1032', '21',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 6944 类项 2.1 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '0.67',    'EST (Tb)',  -- ytmd
  '1.557',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '586000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '3000',    'EST',  -- Cp
  '6.9',     'MEM-NIST',  -- Tb
  '2.8',     'NIOSH-PG',  -- 爆炸下限(V%)
  '170',     'NIOSH-PG(1.7 atm);LK=169 (20 °C)',  -- Pv
  '1568',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '35800',   'CALC-HF(气) (低热值)',  -- Hc
  '0.061',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20))); Tb<20°C取ΔH*=Hv',  -- 燃烧速率
  '无意义',     '未填入 PC-TWA 5 mg/m³ (GBZ2.1): 无毒性概率函数时计算把本栏当作30分钟致死浓度, 而本物质急性吸入毒性低 (UN 2.1类), 不作中毒后果',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  500.0,     'NIOSH-IDLH',  -- IDLH
  '甲',       'RULE(LEL<10%)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 10 mg/m3'  -- 备注
);

-- 1072 苯酚 / Phenol (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1072, '苯酚', 'Phenol', 'C6H6O', '94.113', '108-95-2', NULL, 'UN1671(固)/UN2312(熔融)', '61067',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.07',    'MEM-NIST (20°C(固体))',  -- ytmd
  '3.25',    'CALC-AIR(Mw/28.96)',  -- qtmd
  '486000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '无资料',     '-',  -- Cp
  '181.7',   'MEM-NIST',  -- Tb
  '1.8',     'NIOSH-PG',  -- 爆炸下限(V%)
  '0.047',   'MEM-NIST (20 °C)',  -- Pv
  '1101',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '31000',   'CALC-HF(固) (低热值)',  -- Hc
  NULL,      '无资料 (存为空)',  -- 燃烧速率
  '10',      'GBZ2.1-X PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  250.0,     'NIOSH-IDLH',  -- IDLH
  '丙',       'RULE(闪点>=60°C)',  -- 建规火险分级
  'M',        -- 置信度
  '熔点41 °C, 常温为固体'  -- 备注
);

-- 1073 苯胺 / Aniline (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1073, '苯胺', 'Aniline', 'C6H7N', '93.129', '62-53-3', NULL, 'UN1547', '61746',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.022',   'MEM-NIST (20°C)',  -- ytmd
  '3.216',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '456000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2060',    'MEM-NIST',  -- Cp
  '184.1',   'MEM-NIST',  -- Tb
  '1.3',     'NIOSH-PG',  -- 爆炸下限(V%)
  '0.06',    'EST(NIOSH 0.6 mmHg) (20 °C)',  -- Pv
  '1160',    'EST (理想气体定压比热, 25 °C)',  -- Cv
  '34780',   'CALC-HF(液) (低热值)',  -- Hc
  '0.044',   'CALC-BZ (参考表为无资料; 按同一方法计算: 1e-3·Hc/(Hv+Cp·(Tb-20)), Tb<20 °C取Hv; = 1e-3×34780/794.046)',  -- 燃烧速率
  '3',       'GBZ2.1-X PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  100.0,     'NIOSH-IDLH',  -- IDLH
  '丙',       'RULE(闪点>=60°C)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 7.5 mg/m3'  -- 备注
);

-- 1074 氯苯 / Chlorobenzene (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1074, '氯苯', 'Chlorobenzene', 'C6H5Cl', '112.556', '108-90-7', NULL, 'UN1134', '33546',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.106',   'MEM-NIST (20°C)',  -- ytmd
  '3.887',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '313000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1330',    'MEM-NIST',  -- Cp
  '131.7',   'MEM-NIST',  -- Tb
  '1.3',     'NIOSH-PG',  -- 爆炸下限(V%)
  '1.2',     'NIOSH-PG(9 mmHg) (20 °C)',  -- Pv
  '871',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '26190',   'CALC-HF(液,→HCl) (低热值)',  -- Hc
  '0.057',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '50',      'GBZ2.1 PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  1000.0,    'NIOSH-IDLH',  -- IDLH
  '乙',       'RULE; 闪点≈28°C处于甲/乙分界, 保守可按甲类',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1075 三氯甲烷 / Chloroform (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1075, '三氯甲烷', 'Chloroform', 'CHCl3', '119.369', '67-66-3', NULL, 'UN1888', '61553',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.489',   'MEM-NIST;OSHA-V 1.48 (20°C)',  -- ytmd
  '4.122',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '245000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '960',     'MEM-NIST',  -- Cp
  '61.2',    'MEM-NIST',  -- Tb
  '无意义',     '不燃',  -- 爆炸下限(V%)
  '21.3',    'OSHA-V(160 mmHg) (20 °C)',  -- Pv
  '550',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '20',      'GBZ2.1 PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  500.0,     'NIOSH-IDLH',  -- IDLH
  '戊',       'RULE(不燃)',  -- 建规火险分级
  'M',        -- 置信度
  NULL  -- 备注
);

-- 1076 1,2-二氯乙烷 / 1,2-Dichloroethane (置信度 M)
INSERT INTO 危险化学品 VALUES (
  1076, '1,2-二氯乙烷', '1,2-Dichloroethane', 'C2H4Cl2', '98.954', '107-06-2', NULL, 'UN1184', '32035',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '1.253',   'MEM-NIST (20°C)',  -- ytmd
  '3.417',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '323000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '1300',    'MEM-NIST',  -- Cp
  '83.5',    'MEM-NIST',  -- Tb
  '6.2',     'NIOSH-PG',  -- 爆炸下限(V%)
  '8.7',     'MEM-NIST (20 °C)',  -- Pv
  '795',     'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '10580',   'CALC-HF(液,→HCl) (低热值)',  -- Hc
  '0.026',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '7',       'GBZ2.1 PC-TWA',  -- 接触限值
  '无资料',      -- 毒性系数A
  '无资料',      -- 毒性系数B
  '无资料',     '无资料: PB1999与CCPS2000均无此物质的概率函数常数',  -- 毒性系数N
  50.0,      'NIOSH-IDLH(Ca)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'M',        -- 置信度
  'PC-STEL 15 mg/m3'  -- 备注
);

-- 1077 异丙醇 / Isopropanol (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1077, '异丙醇', 'Isopropanol', 'C3H8O', '60.096', '67-63-0', NULL, 'UN1219', '32064',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.785',   'MEM-NIST (20°C)',  -- ytmd
  '2.075',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '663000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2600',    'MEM-NIST',  -- Cp
  '82.3',    'MEM-NIST',  -- Tb
  '2',       'NIOSH-PG',  -- 爆炸下限(V%)
  '4.4',     'MEM-NIST (20 °C)',  -- Pv
  '1486',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '30450',   'CALC-HF(液) (低热值)',  -- Hc
  '0.037',   'CALC-BZ(1e-3·Hc/(Hv+Cp·(Tb-20)))',  -- 燃烧速率
  '350',     'GBZ2.1 PC-TWA',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  2000.0,    'NIOSH-IDLH(10%LEL)',  -- IDLH
  '甲',       'RULE(闪点<28°C)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 700 mg/m3'  -- 备注
);

-- 1079 氮(压缩的或液化的) / Nitrogen (inert compressed gas) (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1079, '氮(压缩的或液化的)', 'Nitrogen (inert compressed gas)', 'N2', '28.014', '7727-37-9', NULL, 'UN1066/UN1977(液)', '22005',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (MEM, 未复核)',  -- 来源_W_no
  '0.808',   'MEM-NIST (Tb)',  -- ytmd
  '0.967',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '199000',  'MEM-NIST (J/kg, Tb下)',  -- Hv
  '2040',    'MEM-NIST',  -- Cp
  '-195.8',  'MEM-NIST',  -- Tb
  '无意义',     '-',  -- 爆炸下限(V%)
  '无意义',     '超临界 (20 °C)',  -- Pv
  '1040',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '无意义',     '单纯窒息性 -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无意义 (单纯窒息性)',  -- IDLH
  '戊',       'RULE(不燃)',  -- 建规火险分级
  'H',        -- 置信度
  '窒息危害; 物理爆炸(容器超压)按压缩气体能量计'  -- 备注
);

-- 1535 氨 / Ammonia (anhydrous) (置信度 H)
INSERT INTO 危险化学品 VALUES (
  1535, '氨', 'Ammonia (anhydrous)', 'NH3', '17.031', '7664-41-7', NULL, 'UN1005', '23003',
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  'GB 12268-2005 CN编号 (-V: 公开化学品安全技术说明书所载)',  -- 来源_W_no
  '0.682',   'MEM-PERRY (Tb)',  -- ytmd
  '0.588',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '1370000', 'MEM-NIST (J/kg, Tb下)',  -- Hv
  '4440',    'MEM-PERRY',  -- Cp
  '-33.3',   'MEM-NIST',  -- Tb
  '15',      'NIOSH-IDLH-V',  -- 爆炸下限(V%)
  '857',     'MEM-NIST;LK=861 (20 °C)',  -- Pv
  '2060',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '18600',   'CALC-HF (低热值)',  -- Hc
  '0.014',   'CALC-BZ (参考表为无意义; 按同一方法计算: 1e-3·Hc/(Hv+Cp·(Tb-20)), Tb<20 °C取Hv; = 1e-3×18600/1370)',  -- 燃烧速率
  '20',      'GBZ2.1-X PC-TWA',  -- 接触限值
  '-16.1481',  -- 毒性系数A
  '1',        -- 毒性系数B
  '2',       'PB1999-X: 原式 C(mg/m³) A=-15.6, B=1, n=2; 换算为C(ppm): A = A_mg + B·n·ln(Mw/22.4) = -15.6 + 1×2×ln(17.031/22.4) = -16.1481 (22.4与毒气模型的ppm/mg/m³换算一致; 参考表按24.45换算为-16.323, 此处不用)',  -- 毒性系数N
  300.0,     'NIOSH-IDLH-V',  -- IDLH
  '乙',       'RULE(LEL>=10%)',  -- 建规火险分级
  'H',        -- 置信度
  'PC-STEL 30 mg/m3; 液氨按带压液化气体; 20 °C 饱和液相对密度约0.61'  -- 备注
);

-- 4050 水（蒸汽） / Water / steam (置信度 H)
INSERT INTO 危险化学品 VALUES (
  4050, '水（蒸汽）', 'Water / steam', 'H2O', '18.015', '7732-18-5', NULL, NULL, NULL,
  'CAS/UN: MEM(危险化学品目录2015/ERG); CALC-MW; RTECS号无资料',  -- 来源_标识
  'CALC-MW',  -- 来源_Mw
  '不属危险货物',   -- 来源_W_no
  '0.998',   'MEM-NIST (20°C)',  -- ytmd
  '0.622',   'CALC-AIR(Mw/28.96)',  -- qtmd
  '2257000', 'MEM-NIST (J/kg, Tb下)',  -- Hv
  '4182',    'MEM-NIST',  -- Cp
  '100',     'MEM-NIST',  -- Tb
  '无意义',     '-',  -- 爆炸下限(V%)
  '2.339',   'MEM-NIST (20 °C)',  -- Pv
  '1865',    'MEM-NIST (理想气体定压比热, 25 °C)',  -- Cv
  '无意义',     '- (低热值)',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '无意义',     '- -',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无意义: 急性毒性不作中毒后果 (窒息性气体或低毒可燃物)',  -- 毒性系数N
  NULL,      '无意义 (-)',  -- IDLH
  '戊',       'RULE(不燃)',  -- 建规火险分级
  'H',        -- 置信度
  '高温蒸汽泄漏仅造成烫伤, 无毒性/燃烧后果'  -- 备注
);

-- 4053 不燃且无毒的压缩气体 / Compressed gas, n.o.s. (non-flammable, non-toxic) (置信度 H)
INSERT INTO 危险化学品 VALUES (
  4053, '不燃且无毒的压缩气体', 'Compressed gas, n.o.s. (non-flammable, non-toxic)', NULL, '28.96', NULL, NULL, 'UN1956', '22',
  'UN1956 压缩气体, 未另作规定的 (第2.2项)',  -- 来源_标识
  '按空气计的代表值 (干空气平均摩尔质量)',  -- 来源_Mw
  'GB 6944 类项 2.2 (按UN编号/闪点判定); CN序列号无资料',  -- 来源_W_no
  '无意义',     '压缩气体',  -- ytmd
  '1',       '按空气计的代表值',  -- qtmd
  '无意义',     '压缩气体',  -- Hv
  '无意义',     '压缩气体',  -- Cp
  '无意义',     '随组成',  -- Tb
  '无意义',     '不燃',  -- 爆炸下限(V%)
  '无意义',     '压缩气体',  -- Pv
  '1006',    '按空气计的代表值 (MEM-NIST, 25 °C)',  -- Cv
  '无意义',     '不燃',  -- Hc
  NULL,      '无意义 (存为空)',  -- 燃烧速率
  '无意义',     '无毒',  -- 接触限值
  '无意义',      -- 毒性系数A
  '无意义',      -- 毒性系数B
  '无意义',     '无毒',  -- 毒性系数N
  NULL,      '无意义 (无毒)',  -- IDLH
  '戊',       'RULE(不燃)',  -- 建规火险分级
  'H',        -- 置信度
  '压力容器的固定物质; 只作物理爆炸(容器超压)计算, 泄漏计算跳过'  -- 备注
);
