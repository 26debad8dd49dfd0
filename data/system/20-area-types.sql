-- 区域属性: population-area types with their default presence rate and
-- protection factors. 区域类型 is the first column (it is listed by position);
-- names beginning with "厂区" are on-site (plant) types, all others public.
--
-- 人员存在率: fraction of the time the area's people are present, as a
--   24-hour average (10.5 h day, 13.5 h night) and, where the type is used on
--   some days only, annualised. The head count of a road or a railway is the
--   average number present (N = Q·L·p/v), so its rate is 1.
-- 抗热辐射系数, 抗冲击波系数: the factor by which a harm zone's outdoor
--   lethality is multiplied for the people of the area (1 = open air). Every
--   thermal factor is 0.1 or more.
--
-- Sources (codes in SOURCES.md): PB = TNO Purple Book CPR 18E (1999), ch. 5,
-- recalled; RIVM2003 = RIVM residence-time correction factors, checked; EST =
-- estimate of the reference compilation. The factor rules:
--   * heat radiation, occupied buildings 0.5 (EST): inside the 35 kW/m² zone
--     buildings ignite and indoor lethality equals outdoor (PB: 1), beyond it
--     indoor people are shielded (PB: 0); the lethal zone of a fire reaches out
--     to about 15-20 kW/m² and about half its area lies above 35 kW/m², so one
--     factor per area is taken as 0.5;
--   * blast, ordinary buildings 1 (PB): people indoors are not safer than
--     outdoors (at 0.1-0.3 bar PB counts 0.025 indoors and 0 outdoors, at
--     0.3 bar and more 1 for both);
--   * blast-resistant control room 0.1 for both factors (EST): ≈0 below its
--     design overpressure and when the building does not ignite, kept at the
--     0.1 floor;
--   * open-air types (roads, open land, process units, tank farms, loading
--     bays) 1 for both (PB: outdoor rules).

DROP TABLE IF EXISTS 区域属性;

CREATE TABLE 区域属性 (
  区域类型 TEXT,
  人员存在率 REAL,
  抗热辐射系数 REAL,
  抗冲击波系数 REAL,
  说明 TEXT,
  来源 TEXT
);

-- Public (off-site) types.
INSERT INTO 区域属性 VALUES ('城镇居民区',       0.78, 0.5, 1, '住宅小区; 昼0.5/夜1.0',                  '存在率: Dutch Handreiking groepsrisico (2007) practice (MEM); 24 h = (10.5×0.5+13.5×1.0)/24; 系数: PB室内规则, 热辐射0.5 EST');
INSERT INTO 区域属性 VALUES ('农村居民点',       0.83, 0.5, 1, '村庄; 昼0.6/夜1.0',                      '存在率: EST (白天户外人员较多); 系数: PB室内规则, 热辐射0.5 EST');
INSERT INTO 区域属性 VALUES ('学校',             0.24, 0.5, 1, '走读中小学; 上课日0.44, 全年约200天',    '存在率: EST, 全年折算; 系数: PB室内规则, 热辐射0.5 EST; GB 36894 高敏感防护目标');
INSERT INTO 区域属性 VALUES ('寄宿制学校',       1.0,  0.5, 1, '学期内全天在校, 未按全年折算(保守)',     '存在率: EST; 系数: PB室内规则, 热辐射0.5 EST; GB 36894 高敏感防护目标');
INSERT INTO 区域属性 VALUES ('幼儿园及托育机构', 0.30, 0.5, 1, '工作日0.44, 全年折算',                   '存在率: EST; 系数: PB室内规则, 热辐射0.5 EST; GB 36894 高敏感防护目标');
INSERT INTO 区域属性 VALUES ('医院',             1.0,  0.5, 1, '住院部, 全天有人',                       '存在率: EST (Dutch practice 1/1, MEM); 系数: PB室内规则, 热辐射0.5 EST; GB 36894 高敏感防护目标');
INSERT INTO 区域属性 VALUES ('养老院及福利院',   1.0,  0.5, 1, '全天有人',                               '存在率: EST; 系数: PB室内规则, 热辐射0.5 EST; GB 36894 高敏感防护目标');
INSERT INTO 区域属性 VALUES ('办公楼',           0.30, 0.5, 1, '厂外行政、商务办公; 工作日0.44, 全年250天', '存在率: Dutch practice 1/0 (MEM), 全年折算 EST; 系数: PB室内规则, 热辐射0.5 EST');
INSERT INTO 区域属性 VALUES ('商场及超市',       0.61, 0.5, 1, '营业时1.0, 夜间0.3 (至22:00)',           '存在率: EST; 系数: PB室内规则, 热辐射0.5 EST');
INSERT INTO 区域属性 VALUES ('宾馆及酒店',       0.57, 0.5, 1, '昼0.4/夜0.7 (含入住率)',                 '存在率: EST; 系数: PB室内规则, 热辐射0.5 EST');
INSERT INTO 区域属性 VALUES ('体育场馆及剧院',   0.07, 0.5, 1, '人员密集场所, 仅活动时有人; 露天看台按开阔地', '存在率: RIVM 2003 correction factor 14 for stadiums (checked); 系数: PB室内规则, 热辐射0.5 EST');
INSERT INTO 区域属性 VALUES ('周边工业企业',     0.55, 0.5, 1, '其他工厂; 昼1.0/夜0.2 (倒班)',           '存在率: EST; 系数: PB室内规则, 热辐射0.5 EST');
INSERT INTO 区域属性 VALUES ('道路',             1.0,  1,   1, '人口数填平均在途人数 N = Q·L·p/v (Q辆/h, L长度, p约1.5人/辆, v车速)', '存在率: 人数已为平均在场人数 (MEM/EST); 系数: 车辆按室外 EST');
INSERT INTO 区域属性 VALUES ('铁路',             1.0,  1,   1, '人口数填按列车班次与载客折算的平均在场人数', '存在率: 人数已为平均在场人数 EST; 系数: 按室外 EST');
INSERT INTO 区域属性 VALUES ('开阔地及农田公园', 0.05, 1,   1, '白天0.05~0.2, 夜间约0; 取白天0.125的24 h平均', '存在率: EST (0.125×10.5/24); 系数: PB室外规则');

-- On-site (plant) types.
INSERT INTO 区域属性 VALUES ('厂区办公楼',       0.32, 0.5, 1, '行政、化验楼; 工作日0.47, 全年250天',    '存在率: EST, 全年折算; 系数: PB室内规则 (非抗爆建筑), 热辐射0.5 EST');
INSERT INTO 区域属性 VALUES ('厂区中央控制室',   1.0,  0.1, 0.1, '抗爆控制室、机柜间; 倒班全天有人',     '存在率: EST; 系数: EST (低于设计超压时≈0, 建筑不着火时≈0), 取下限0.1');
INSERT INTO 区域属性 VALUES ('厂区生产装置区',   0.14, 1,   1, '工艺装置、框架; 巡检人员 昼0.2/夜0.1',   '存在率: EST; 系数: PB室外规则');
INSERT INTO 区域属性 VALUES ('厂区罐区',         0.03, 1,   1, '储罐区; 昼0.05/夜0.02',                  '存在率: EST; 系数: PB室外规则');
INSERT INTO 区域属性 VALUES ('厂区装卸区',       0.19, 1,   1, '汽车、铁路装卸台; 昼0.3/夜0.1 (全天装卸时)', '存在率: EST; 系数: PB室外规则');
INSERT INTO 区域属性 VALUES ('厂区维修车间及仓库', 0.30, 0.5, 1, '工作日0.44, 全年250天',                '存在率: EST, 全年折算; 系数: 同厂区办公楼');
INSERT INTO 区域属性 VALUES ('厂区倒班宿舍',     0.69, 0.5, 1, '昼0.3/夜1.0',                            '存在率: EST; 系数: 同居民区');
INSERT INTO 区域属性 VALUES ('厂区道路',         0.03, 1,   1, '昼0.05/夜0.02',                          '存在率: EST; 系数: PB室外规则');
