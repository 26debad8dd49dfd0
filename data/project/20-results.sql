-- Project template: result tables of the calculation chain. They are never emptied: a
-- run overwrites rows in table order, appends when it needs more, and marks its own rows
-- with yselect = -1.

-- Consequence records. The casualty radii are read by position: exactly four columns
-- before 死亡半径 (column 4), then 重伤半径 (5) and 轻伤半径 (6). 截断距离: where the march of
-- a cloud outcome's cloud was cut (m), 0 when it was followed to its end. 截断伤害区: the zones
-- of a cut cloud that may reach beyond the cut (1 death, 2 serious injury, 4 light injury), 0
-- when none may; Null on rows of a version that did not tell them apart.
CREATE TABLE 事故后果 (
    危险源名称 TEXT,
    ID INTEGER,
    事故情景 TEXT,
    灾害模式 TEXT,
    死亡半径 REAL,
    重伤半径 REAL,
    轻伤半径 REAL,
    多米诺半径 REAL,
    泄漏物质 TEXT,
    yselect INTEGER DEFAULT 0,
    截断距离 REAL DEFAULT 0,
    截断伤害区 INTEGER
);
CREATE INDEX 事故后果_情景 ON 事故后果 (ID);

-- Cloud outcomes per weather case. 风向 is the weather-case index 0-3, not a direction.
CREATE TABLE 扩散结果 (
    qyID INTEGER,
    sgqjID INTEGER,
    灾害模式 TEXT,
    风向 INTEGER,
    大气稳定度 TEXT,
    风速 REAL,
    泄漏概率 REAL,
    点火概率 REAL,
    云团中心 REAL,
    云团范围1 TEXT,
    云团范围2 TEXT,
    云团范围3 TEXT,
    云团范围4 TEXT,
    云团范围5 TEXT,
    云团范围6 TEXT,
    yselect INTEGER DEFAULT 0
);
CREATE INDEX 扩散结果_情景 ON 扩散结果 (sgqjID);

-- Contour settings: one row; 间隔 must stay the first column. Level k has k线选 (1/0),
-- k线值 (a level text such as "1E-5") and k线色 (colour 0x00BBGGRR); 追踪k "0" = untraced.
CREATE TABLE 风险等值 (
    间隔 INTEGER,
    "1线选" INTEGER,
    "2线选" INTEGER,
    "3线选" INTEGER,
    "4线选" INTEGER,
    "5线选" INTEGER,
    "1线值" TEXT,
    "2线值" TEXT,
    "3线值" TEXT,
    "4线值" TEXT,
    "5线值" TEXT,
    "1线色" INTEGER,
    "2线色" INTEGER,
    "3线色" INTEGER,
    "4线色" INTEGER,
    "5线色" INTEGER,
    追踪1 TEXT DEFAULT '0',
    追踪2 TEXT DEFAULT '0',
    追踪3 TEXT DEFAULT '0',
    追踪4 TEXT DEFAULT '0',
    追踪5 TEXT DEFAULT '0',
    jisuan INTEGER DEFAULT 0
);

-- F-N criteria: one row. F1 = 1E-5 x 风险1, F2 = 1E-3 x 风险2 per year; N = 10^人数.
CREATE TABLE 社会风险标准 (
    风险1 INTEGER,
    风险2 INTEGER,
    人数1 INTEGER,
    人数2 INTEGER
);

-- Individual-risk grid: every node, zeros included.
CREATE TABLE 个人风险点 (
    x REAL,
    y REAL,
    risk REAL,
    yselect INTEGER DEFAULT 0
);
CREATE INDEX 个人风险点_节点 ON 个人风险点 (yselect, x, y);

-- Crossing register of the contour follower.
CREATE TABLE 点0 (
    x REAL,
    y REAL,
    yselect INTEGER DEFAULT 0,
    横块 INTEGER
);
CREATE INDEX 点0_位置 ON 点0 (x, y);

-- Traced curves.
CREATE TABLE 风险曲线 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    risk REAL,
    yselect INTEGER DEFAULT 0
);

-- Smoothed contour points: myid = curve id x 10000 + n.
CREATE TABLE 风险线交点 (
    id INTEGER,
    myid INTEGER,
    nextid INTEGER,
    x REAL,
    y REAL,
    risk REAL,
    yselect INTEGER DEFAULT 0
);
CREATE INDEX 风险线交点_曲线 ON 风险线交点 (id);

-- Societal-risk rows.
CREATE TABLE 厂内社会风险 (
    危险源 INTEGER,
    企业 INTEGER,
    涉及区域 TEXT,
    事故情景概率 REAL,
    死亡人数 REAL,
    厂内否 INTEGER,
    yselect INTEGER DEFAULT 0
);

-- Emergency-capability indicator tree: rows in a fixed stored order (root, B1-B5, the
-- 19 groups, then the leaves group by group).
CREATE TABLE 应急能力 (
    指标代码 TEXT,
    上级代码 TEXT,
    指标描述 TEXT,
    得分 REAL,
    权重 REAL
);
