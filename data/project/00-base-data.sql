-- Project template: base data (enterprises, population areas, weather, map, layers).
-- Yes/No fields hold -1 (True) and 0 (False). Table order is rowid order.

-- Enterprises.
CREATE TABLE 企业 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    企业名称 TEXT,
    危险源类型 TEXT,
    xy TEXT,
    布局图 TEXT DEFAULT '',
    left REAL DEFAULT -100,
    bott REAL DEFAULT -100,
    bili REAL DEFAULT 10,
    信息文件 TEXT DEFAULT ''
);

-- Population areas.
CREATE TABLE 人口密度 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    名称 TEXT,
    人口数 REAL,
    人员存在率 REAL,
    抗热辐射系数 REAL,
    抗冲击波系数 REAL,
    类型 TEXT,
    厂内 INTEGER,
    xy TEXT,
    mianji REAL
);

-- Regional weather: exactly 17 rows in wind-rose order (16 directions clockwise from
-- east, then calm); rows 1-6 also carry the stability classes A-F. Matched by position.
CREATE TABLE 气象条件 (
    风向 TEXT,
    风速 REAL,
    风频 REAL,
    稳定度频率 REAL
);

-- The map and the annual weather: one row; 地图名 must stay the first column.
CREATE TABLE 地图 (
    地图名 TEXT,
    bili REAL,
    地貌 INTEGER,
    平均风速 REAL,
    平均气温 REAL,
    地图偏移角度 REAL
);

-- Map layers: ids 0, 1, 2 in that row order. 是否显示 holds 1/0 (not Yes/No).
CREATE TABLE 图层 (
    id INTEGER PRIMARY KEY,
    是否显示 INTEGER,
    颜色 INTEGER
);

-- Corners of the assessed region: row 1 lower left, row 2 upper right.
CREATE TABLE 规划点 (
    x REAL,
    y REAL
);
