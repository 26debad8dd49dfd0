-- The example region 临江化工园区 (an invented riverside chemical park), run on a copy of
-- the project template. World metres, x east and y north, the origin at the lower left
-- corner of the map picture; the picture covers 4000 m x 3000 m. Where the figures come
-- from: EXAMPLE-REGION.md beside this file.

-- The assessed region: the whole picture.
INSERT INTO 规划点 (x, y) VALUES (0, 0), (4000, 3000);

-- The map picture, drawn by the build at 2.5 m per pixel: 15 twips per pixel / 2.5 m
-- = 6 twips per metre. Terrain: 村落、分散的树林 (index 2). Annual mean wind speed and air
-- temperature of a lower-Yangtze riverside site.
UPDATE 地图 SET 地图名 = '园区地图.JPG', bili = 6, 地貌 = 2, 平均风速 = 2.6, 平均气温 = 16.2,
               地图偏移角度 = 0;

-- Wind rose (16 directions clockwise from east, then calm) and stability classes A-F.
-- Summer south-easterlies and winter northerlies; 12 % calm; D the most frequent class.
UPDATE 气象条件 SET 风速 = 2.8, 风频 = 0.07, 稳定度频率 = 0.03 WHERE rowid = 1;  -- E
UPDATE 气象条件 SET 风速 = 3.0, 风频 = 0.08, 稳定度频率 = 0.10 WHERE rowid = 2;  -- ESE
UPDATE 气象条件 SET 风速 = 3.2, 风频 = 0.10, 稳定度频率 = 0.16 WHERE rowid = 3;  -- SE
UPDATE 气象条件 SET 风速 = 2.9, 风频 = 0.07, 稳定度频率 = 0.45 WHERE rowid = 4;  -- SSE
UPDATE 气象条件 SET 风速 = 2.6, 风频 = 0.05, 稳定度频率 = 0.14 WHERE rowid = 5;  -- S
UPDATE 气象条件 SET 风速 = 2.4, 风频 = 0.04, 稳定度频率 = 0.12 WHERE rowid = 6;  -- SSW
UPDATE 气象条件 SET 风速 = 2.2, 风频 = 0.03 WHERE rowid = 7;   -- SW
UPDATE 气象条件 SET 风速 = 2.0, 风频 = 0.03 WHERE rowid = 8;   -- WSW
UPDATE 气象条件 SET 风速 = 2.1, 风频 = 0.03 WHERE rowid = 9;   -- W
UPDATE 气象条件 SET 风速 = 2.6, 风频 = 0.04 WHERE rowid = 10;  -- WNW
UPDATE 气象条件 SET 风速 = 3.3, 风频 = 0.06 WHERE rowid = 11;  -- NW
UPDATE 气象条件 SET 风速 = 3.5, 风频 = 0.06 WHERE rowid = 12;  -- NNW
UPDATE 气象条件 SET 风速 = 3.4, 风频 = 0.07 WHERE rowid = 13;  -- N
UPDATE 气象条件 SET 风速 = 3.0, 风频 = 0.05 WHERE rowid = 14;  -- NNE
UPDATE 气象条件 SET 风速 = 2.8, 风频 = 0.05 WHERE rowid = 15;  -- NE
UPDATE 气象条件 SET 风速 = 2.7, 风频 = 0.05 WHERE rowid = 16;  -- ENE
UPDATE 气象条件 SET 风速 = 1.0, 风频 = 0.12 WHERE rowid = 17;  -- 静风
