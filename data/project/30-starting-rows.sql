-- Starting rows of a new project. Readers take these tables by row position, so the
-- rows are inserted in the order they are read.

-- Wind rose: 16 directions clockwise from east, then calm. Each direction 2 m/s and 5 %
-- (80 % in all), calm 1 m/s and the remaining 20 %; stability classes A-F on rows 1-6
-- (5, 10, 15, 45, 15, 10 %, 100 % in all). These pass the weather panel's checks.
INSERT INTO 气象条件 (风向, 风速, 风频, 稳定度频率) VALUES
    ('E(正东风)', 2.0, 0.05, 0.05),
    ('ESE', 2.0, 0.05, 0.10),
    ('SE(东南风)', 2.0, 0.05, 0.15),
    ('SSE', 2.0, 0.05, 0.45),
    ('S(正南风)', 2.0, 0.05, 0.15),
    ('SSW', 2.0, 0.05, 0.10),
    ('SW(西南风)', 2.0, 0.05, 0),
    ('WSW', 2.0, 0.05, 0),
    ('W(正西风)', 2.0, 0.05, 0),
    ('WNW', 2.0, 0.05, 0),
    ('NW(西北风)', 2.0, 0.05, 0),
    ('NNW', 2.0, 0.05, 0),
    ('N(正北风)', 2.0, 0.05, 0),
    ('NNE', 2.0, 0.05, 0),
    ('NE(东北风)', 2.0, 0.05, 0),
    ('ENE', 2.0, 0.05, 0),
    ('静风', 1.0, 0.2, 0);

-- No map picture yet (the window asks for one); 10 twips per metre; terrain class 3.
INSERT INTO 地图 (地图名, bili, 地貌, 平均风速, 平均气温, 地图偏移角度)
    VALUES (NULL, 10, 3, 2.0, 20, 0);

-- Layers 0 (enterprise boundaries), 1 (population areas), 2 (hazard sources), all shown.
INSERT INTO 图层 (id, 是否显示, 颜色) VALUES (0, 1, 49152), (1, 1, 49152), (2, 1, 255);

-- Contour levels 1E-4 ... 1E-8, all selected and untraced; grid step 10 m.
INSERT INTO 风险等值 (间隔, "1线选", "2线选", "3线选", "4线选", "5线选",
                      "1线值", "2线值", "3线值", "4线值", "5线值",
                      "1线色", "2线色", "3线色", "4线色", "5线色",
                      追踪1, 追踪2, 追踪3, 追踪4, 追踪5, jisuan)
    VALUES (10, 1, 1, 1, 1, 1,
            '1E-4', '1E-5', '1E-6', '1E-7', '1E-8',
            255, 33023, 65535, 49152, 16711680,
            '0', '0', '0', '0', '0', 0);

-- F-N criteria: F1 = 2E-5 and F2 = 2E-3 per year, N1 = 10^4, N2 = 10^7.
INSERT INTO 社会风险标准 (风险1, 风险2, 人数1, 人数2) VALUES (2, 2, 4, 7);
