-- The login record: only the first row in stored order is read; no row or an empty value
-- means no password. Shipped empty.
CREATE TABLE 项目 (
    项目名称 TEXT
);

-- Which one-time upgrades have run on this system database.
CREATE TABLE 升级记录 (
    名称 TEXT NOT NULL UNIQUE,
    时间 TEXT
);
