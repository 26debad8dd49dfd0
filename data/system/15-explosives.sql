-- 危险化学品: one row for packaged explosives, which the compiled substance table leaves
-- out. A magazine is described by the mass of its explosive as TNT equivalent, so the
-- row carries the explosion energy the whole-explosion model divides by (4520 kJ/kg, the
-- TNT blast energy of that model): the stored mass is then taken one to one as TNT.
-- W_no 11: class 1, division 1.1 (mass-explosion hazard); its leading digit makes the
-- hazard-source save accept it only in the category 爆炸品箱包.
INSERT INTO 危险化学品 (序号, C_name, E_name, 分子式, Mw, W_no, 来源_标识, 来源_Mw, 来源_W_no,
                        ytmd, 来源_ytmd, qtmd, 来源_qtmd, Hv, 来源_Hv, Cp, 来源_Cp, Tb, 来源_Tb,
                        "爆炸下限(V%)", 来源_爆炸下限, Pv, 来源_Pv, Cv, 来源_Cv, Hc, 来源_Hc,
                        燃烧速率, 来源_燃烧速率, 接触限值, 来源_接触限值, 毒性系数A, 毒性系数B,
                        毒性系数N, 来源_毒性系数, IDLH, 来源_IDLH, 建规火险分级, 来源_建规火险分级,
                        置信度, 备注)
VALUES (
  9101, '工业炸药(按TNT当量计)', 'Commercial explosive (as TNT equivalent)', 'C7H5N3O6', '227.13',
  '11',
  '代表物质 TNT (2,4,6-三硝基甲苯); 质量按TNT当量填写',  -- 来源_标识
  'CALC-MW (TNT)',  -- 来源_Mw
  'GB 6944 类项 1.1 (整体爆炸危险); 仅类项, 无CN序列号',  -- 来源_W_no
  '1.654', 'TNT 晶体密度 1.654 g/cm³ (教科书值)',  -- ytmd
  '无意义', '固体',  -- qtmd
  '无意义', '固体',  -- Hv
  '无意义', '固体',  -- Cp
  '无意义', '固体, 受热分解',  -- Tb
  '无意义', '凝聚相炸药',  -- 爆炸下限(V%)
  '无意义', '固体',  -- Pv
  '无意义', '固体',  -- Cv
  '4520', '整体爆炸模型所用TNT爆炸能 4520 kJ/kg: 填写的质量即按TNT当量计',  -- Hc
  NULL, '无意义 (存为空)',  -- 燃烧速率
  '无意义', '-',  -- 接触限值
  '无意义', '无意义', '无意义', '不按毒物扩散评价',  -- 毒性系数
  NULL, '无意义 (存为空)',  -- IDLH
  '甲', 'RULE(爆炸品)',  -- 建规火险分级
  'M',
  '民用爆炸物品库房按包装件数与每件药量填写'
);
