-- 部件故障率: generic loss-of-containment frequencies of the components that
-- may leak, per component and year, one row per FailureRateId.
--
-- One basis throughout: API RP 581, 3rd edition (2016), Part 2, Table 3.1
-- "Suggested component generic failure frequencies" (checked against a public
-- copy of the table). Hole classes: small 1/4 in (6.4 mm), medium 1 in
-- (25 mm), large 4 in (102 mm), rupture = full bore. The frequencies are the
-- unmodified base values (no damage factor, no management-systems factor) and
-- count per component, also for a pipe: one pipe run of one diameter is one
-- component, whatever its length.
--
-- Where a row is not a plain API 581 row the comment beside it says why. A
-- zero means that API 581 assigns no frequency to that hole class of that
-- component (for a small pipe a 1 in or 4 in hole is already a full-bore
-- rupture); scenario generation writes no row for a zero rate. Every rate that
-- is interpolated on a logarithmic scale (small hole and rupture of the pipe
-- rows 01-03, the valve rows, the pumps, the compressor 5, the heat exchanger
-- and the filter) is above zero.

DROP TABLE IF EXISTS 部件故障率;

CREATE TABLE 部件故障率 (
  id TEXT,                  -- FailureRateId; "01" and "0A" keep their leading zero
  部件 TEXT,                -- the component and size class the row stands for
  泄漏频率 REAL,            -- small hole, /yr
  中孔泄漏频率 REAL,        -- medium hole, /yr
  大孔泄漏频率 REAL,        -- large hole, /yr
  破裂频率 REAL,            -- full-bore rupture, /yr
  来源 TEXT
);

-- Pipes, chosen by the pipe's inner diameter D (mm), by the nominal size
-- classes of API 581.
INSERT INTO 部件故障率 VALUES ('01', '管道 D<20 mm (≤3/4 in)',        2.8E-05, 0,       0,       2.6E-06, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPE-1');
INSERT INTO 部件故障率 VALUES ('02', '管道 20≤D<26 mm (1 in)',         2.8E-05, 0,       0,       2.6E-06, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPE-1');
INSERT INTO 部件故障率 VALUES ('03', '管道 26≤D<52 mm (2 in)',         2.8E-05, 0,       0,       2.6E-06, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPE-2');
-- A 100 mm pipe gets its 4 in hole as the large-hole class and no separate
-- rupture class, so the 4 in full-bore frequency stands in the large-hole
-- column as well.
INSERT INTO 部件故障率 VALUES ('04', '管道 52≤D<103 mm (4 in)',        8.0E-06, 2.0E-05, 2.6E-06, 2.6E-06, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPE-4; large hole = rupture of a 4 in pipe (API gives 0 for the large hole and 2.6E-06 for the rupture)');
INSERT INTO 部件故障率 VALUES ('05', '管道 103≤D<153 mm (6 in)',       8.0E-06, 2.0E-05, 0,       2.6E-06, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPE-6');
INSERT INTO 部件故障率 VALUES ('06', '管道 153≤D<204 mm (8 in)',       8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPE-8');
INSERT INTO 部件故障率 VALUES ('07', '管道 204≤D<255 mm (10 in)',      8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPE-10');
INSERT INTO 部件故障率 VALUES ('08', '管道 255≤D<306 mm (12 in)',      8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPE-12');
INSERT INTO 部件故障率 VALUES ('09', '管道 306≤D<407 mm (16 in)',      8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPE-16');
INSERT INTO 部件故障率 VALUES ('0A', '管道 D≥407 mm (>16 in)',         8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PIPEGT16');

-- Valves. API 581 has no valve row: it counts valves as part of the piping
-- component. A valve is therefore given the frequencies of one pipe component
-- of its class diameter (50, 150, 300 mm). This is an estimate; per-valve data
-- by size are in IOGP 434-01 (2019) and HSE FRED (2012), not used here.
INSERT INTO 部件故障率 VALUES ('11', '阀门 类径50 mm (2 in)',           2.8E-05, 0,       0,       2.6E-06, 'EST: API RP 581 3rd ed. PIPE-2 (valves are part of the piping component in API 581)');
INSERT INTO 部件故障率 VALUES ('12', '阀门 类径150 mm (6 in)',          8.0E-06, 2.0E-05, 0,       2.6E-06, 'EST: API RP 581 3rd ed. PIPE-6 (valves are part of the piping component in API 581)');
INSERT INTO 部件故障率 VALUES ('13', '阀门 类径300 mm (12 in)',         8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'EST: API RP 581 3rd ed. PIPE-12 (valves are part of the piping component in API 581)');

-- Equipment.
INSERT INTO 部件故障率 VALUES ('2',  '离心泵',                          8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PUMP1S/PUMP2S');
INSERT INTO 部件故障率 VALUES ('3',  '往复泵',                          8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, PUMPR');
-- API 581 gives a centrifugal compressor no rupture frequency; the frequency
-- of a size is interpolated between the small hole and the rupture on a log
-- scale, which needs a positive rupture rate: the reciprocating compressor's.
INSERT INTO 部件故障率 VALUES ('5',  '离心压缩机',                      8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, COMPC; rupture EST = COMPR (API gives 0)');
INSERT INTO 部件故障率 VALUES ('6',  '换热器',                          8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, HEXSS/HEXTS');
INSERT INTO 部件故障率 VALUES ('7',  '过滤器',                          8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, FILTER');
INSERT INTO 部件故障率 VALUES ('8',  '往复压缩机',                      8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, COMPR');
INSERT INTO 部件故障率 VALUES ('9',  '塔器',                            8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, COLTOP/COLMID/COLBTM');
INSERT INTO 部件故障率 VALUES ('10', '反应器',                          8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, REACTOR');

-- The vessel itself.
INSERT INTO 部件故障率 VALUES ('41', '容器本身 内部压力<0.2 MPa (常压/低压储罐)', 7.0E-05, 2.5E-05, 5.0E-06, 1.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, COURSE-1..10 (atmospheric tank shell course); rupture 1.0E-07 recalled, the public copy rounds it to 0');
INSERT INTO 部件故障率 VALUES ('42', '容器本身 内部压力≥0.2 MPa (压力容器)',        8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, DRUM (drum or pressure vessel)');
-- Physical explosion of a pressure vessel: only the rupture column is read,
-- the burst is the catastrophic failure of the vessel (DRUM rupture); it has
-- no hole classes.
INSERT INTO 部件故障率 VALUES ('43', '容器物理爆炸',                    0,       0,       0,       6.0E-07, 'API RP 581 3rd ed. (2016) Part 2 Table 3.1, DRUM rupture; hole classes do not apply (0)');
