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

-- The rows of this database are authored in the current scale of the protection
-- factors, so the one-time conversion of old area types is recorded as done.
INSERT INTO 升级记录 (名称, 时间) VALUES ('区域属性抗热辐射系数换算', 'shipped');
