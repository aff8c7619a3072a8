-- Demo stock of the three warehouses (1 central, 2 cold store, 3 Funes): dairy products by lots,
-- water dispensers by series, returnable water jugs by lots and series, latex gloves by size, a
-- Christmas basket made of other articles, the unit equivalences of a few articles, and the
-- balances by unit of every article that has stock.

-- Settings of the stock services (another file may have set one of them already).
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT V.Grupo, V.CLAVE, V.VALOR, NULL, 0
FROM (SELECT 'Stock' AS Grupo, 'DepositoDefault' AS CLAVE, '1' AS VALOR
      UNION ALL SELECT 'Impuestos', 'PIVA', '21'
      UNION ALL SELECT 'Contabilidad', 'AsientosXStock', 'SI'
      UNION ALL SELECT 'Stock', 'LenDescripcion', '60'
      UNION ALL SELECT 'Stock', 'ART_FormatoSerieAsterisco', 'NO') V
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION C WHERE C.CLAVE = V.CLAVE);

-- Dairy products are handled by lots.
UPDATE V_MA_ARTICULOS SET USALOTE = 1, PERECEDERO = 1 WHERE IDARTICULO IN ('100153', '100154', '100155', '100156');

INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, IDFAMILIA, IDRUBRO, IDUNIDAD,
    CODIGOARTPROVEEDOR, CUENTAPROVEEDOR, MONEDA, COSTO, UTILIDAD, PRECIO1, PRECIO2, PRECIO3, TASAIVA,
    USASERIE, USALOTE, USATALLE, CUENTACONTABLEC) VALUES
    ('300001', 'Dispenser de agua frío/calor Río Claro', 'x 1 u.', '6', '0202', '2', 'UN', 'RC-DSP', 'PR0003', 1,
     98500.00, 30.00, 128050.00, 120000.00, 115000.00, 21.00, 1, 0, 0, '1.1.05.01'),
    ('300002', 'Bidón retornable de agua Río Claro 20 L', '20 L', '6', '0202', '2', 'UN', 'RC-B20', 'PR0003', 1,
     3200.00, 40.00, 4480.00, 4200.00, 4000.00, 21.00, 1, 1, 0, '1.1.05.01'),
    ('300003', 'Guantes de látex Brillex x 1 par', 'x 1 par', '7', '0305', '3', 'UN', 'BX-GL', 'PR0004', 1,
     1450.00, 45.00, 2102.50, 1950.00, 1850.00, 21.00, 0, 0, 1, '1.1.05.01'),
    ('300004', 'Canasta navideña Estrella del Plata', 'x 1 u.', '2', '01', '1', 'UN', 'EP-CAN', 'PR0001', 1,
     32000.00, 35.00, 43200.00, 41000.00, 39500.00, 21.00, 0, 0, 0, '1.1.05.01');

-- The Christmas basket, per basket.
INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES
    ('300004', '100001', 'UN', 1),
    ('300004', '100097', 'UN', 2),
    ('300004', '100049', 'UN', 1),
    ('300004', '100158', 'UN', 1),
    ('300004', '100059', 'UN', 1);

-- One IDUNIDAD is Coeficiente of IDUNIDAD_EQUIV: boxes and bundles of units, and the weight and
-- volume of one unit for the voucher totals in KG and M3.
INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES
    ('100001', 'CJ', 'UN', 12),
    ('100001', 'BL', 'UN', 24),
    ('100001', 'UN', 'KG', 0.83),
    ('100001', 'UN', 'M3', 0.0011),
    ('100049', 'BL', 'UN', 10),
    ('100049', 'UN', 'KG', 1),
    ('100049', 'UN', 'M3', 0.0016),
    ('100073', 'BL', 'UN', 8),
    ('100073', 'UN', 'KG', 2.3),
    ('100073', 'UN', 'M3', 0.0025),
    ('100155', 'CJ', 'UN', 12),
    ('100155', 'UN', 'KG', 1.05),
    ('300002', 'UN', 'KG', 21),
    ('300004', 'UN', 'KG', 4.5);

-- Balances by lot, series and position.
INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES
    ('100153', '2', 'L2406A', NULL, 'F01', 24),
    ('100153', '2', 'L2407B', NULL, 'F01', 36),
    ('100153', '3', 'L2406A', NULL, NULL, 12),
    ('100154', '2', 'L2405C', NULL, 'F01', 18),
    ('100155', '2', 'L01', NULL, 'F01', 5),
    ('100155', '2', 'L02', NULL, 'F01', 5),
    ('100155', '3', 'L01', NULL, NULL, 2),
    ('100155', '3', 'L02', NULL, NULL, 1),
    ('100156', '2', 'L2406', NULL, 'F', 40),
    ('100156', '2', 'L2407', NULL, 'F01', 30),
    ('100156', '2', 'L2407', NULL, 'F', 6),
    ('300001', '1', NULL, 'DRC-0001', 'B01', 1),
    ('300001', '1', NULL, 'DRC-0002', 'B01', 1),
    ('300001', '1', NULL, 'DRC-0003', 'B01', 1),
    ('300001', '1', NULL, 'DRC-0004', 'A02', 1),
    ('300001', '3', NULL, 'DRC-0005', NULL, 1),
    ('300002', '1', 'B2405', 'BRC-1001', 'A0101', 1),
    ('300002', '1', 'B2405', 'BRC-1002', 'A0101', 1),
    ('300002', '1', 'B2406', 'BRC-1003', 'A0102', 1),
    ('300002', '3', 'B2406', 'BRC-1004', NULL, 1),
    ('300003', '1', 'S', NULL, 'A01', 20),
    ('300003', '1', 'M', NULL, 'A01', 35),
    ('300003', '1', 'L', NULL, 'A01', 15),
    ('300003', '3', 'M', NULL, NULL, 10);

-- Balances by unit: the articles above from their lots and series; every other article with
-- stock splits it between its warehouse (the cold store for fresh products) and Funes.
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK)
SELECT S.IDARTICULO, A.IDUNIDAD, S.IdDeposito, SUM(S.CANTIDAD)
FROM STK_SERIES_Y_LOTES S JOIN V_MA_ARTICULOS A ON A.IDARTICULO = S.IDARTICULO
GROUP BY S.IDARTICULO, A.IDUNIDAD, S.IdDeposito;

INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK)
SELECT A.IDARTICULO, A.IDUNIDAD, CASE WHEN A.IDFAMILIA LIKE '05%' THEN '2' ELSE '1' END,
       S.STOCK - CAST(S.STOCK / 4 AS INT)
FROM V_MA_ARTICULOS A JOIN STK_SALDOS_ARTICULOS S ON S.IDARTICULO = A.IDARTICULO
WHERE S.STOCK > 0 AND A.IDARTICULO NOT IN (SELECT IDARTICULO FROM STK_SERIES_Y_LOTES);

INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK)
SELECT A.IDARTICULO, A.IDUNIDAD, '3', CAST(S.STOCK / 4 AS INT)
FROM V_MA_ARTICULOS A JOIN STK_SALDOS_ARTICULOS S ON S.IDARTICULO = A.IDARTICULO
WHERE CAST(S.STOCK / 4 AS INT) > 0 AND A.IDARTICULO NOT IN (SELECT IDARTICULO FROM STK_SERIES_Y_LOTES);

-- The stock the article lookups show follows the balances of the articles above.
DELETE FROM STK_SALDOS_ARTICULOS WHERE IDARTICULO IN (SELECT IDARTICULO FROM STK_SERIES_Y_LOTES);
INSERT INTO STK_SALDOS_ARTICULOS (IDARTICULO, PUNTOPEDIDO, STOCK)
SELECT IDARTICULO, 5, SUM(CANTIDAD) FROM STK_SERIES_Y_LOTES GROUP BY IDARTICULO;

-- Cheeses and cold cuts by the kilo, counted in pieces in the unit-kilogram mode.
INSERT INTO STK_STOCK_UDKG (IDARTICULO, IDDEPOSITO, CantidadUd) VALUES
    ('20101', '2', 8),
    ('20101', '3', 3),
    ('20102', '2', 6),
    ('20102', '3', 1),
    ('20103', '2', 4),
    ('20104', '2', 9),
    ('20104', '3', 3),
    ('20105', '2', 12),
    ('20105', '3', 4),
    ('20106', '2', 5),
    ('20106', '3', 2),
    ('20107', '2', 12),
    ('20107', '3', 3),
    ('20109', '2', 3),
    ('20109', '3', 1);

-- Every other article's second unit is its own unit, as its movements carry it: its balance there
-- opens with the stock above, so that the first movement adds to it rather than starting it.
INSERT INTO STK_STOCK_UDKG (IDARTICULO, IDDEPOSITO, CantidadUd)
SELECT U.IDARTICULO, U.IDDEPOSITO, U.STOCK
FROM STK_SALDOS_UNIDADES U JOIN V_MA_ARTICULOS A ON A.IDARTICULO = U.IDARTICULO AND A.IDUNIDAD = U.EQUIVALENCIA
WHERE A.PESABLE = 0
  AND NOT EXISTS (SELECT 1 FROM STK_STOCK_UDKG K WHERE K.IDARTICULO = U.IDARTICULO AND K.IDDEPOSITO = U.IDDEPOSITO);

-- Opening stock of the stock posting demo articles, and of the articles of the sample voucher of
-- the page "Comprobante de prueba" in the central warehouse (its delivery notes go out of it), as
-- the incoming movements of the opening voucher: their balances by lot, series, unit and article
-- follow from these rows.
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion,
    NroLote, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, CuentaProveedor, IdMotivoStock, Costo, UNEGOCIO) VALUES
    ('SI', '000100000001X', 0, 1, '2026-12-01', '1', '400001', 'Detergente Brillex a granel 5 L', 'TA2411', NULL, 'UN', 40, 40, 'UN', 'PR0005', '5', 5200.00, '1'),
    ('SI', '000100000001X', 0, 2, '2026-12-01', '1', '400001', 'Detergente Brillex a granel 5 L', 'TA2412', NULL, 'UN', 25, 25, 'UN', 'PR0005', '5', 5200.00, '1'),
    ('SI', '000100000001X', 0, 3, '2026-12-01', '3', '400001', 'Detergente Brillex a granel 5 L', 'TA2412', NULL, 'UN', 10, 10, 'UN', 'PR0005', '5', 5200.00, '1'),
    ('SI', '000100000001X', 0, 4, '2026-12-01', '2', '400002', 'Queso cremoso Santa Clotilde por kilo', NULL, NULL, 'KG', 18.6, 6, 'UN', 'PR0007', '5', 6100.00, '1'),
    ('SI', '000100000001X', 0, 5, '2026-12-01', '1', '400003', 'Yerba mate El Aljibe 1 kg', NULL, NULL, 'UN', 120, 120, 'UN', 'PR0011', '5', 2900.00, '1'),
    ('SI', '000100000001X', 0, 6, '2026-12-01', '1', '400004', 'Heladera exhibidora Cumbre Andina', NULL, 'HEX-0001', 'UN', 1, 1, 'UN', 'PR0004', '5', 450000.00, '1'),
    ('SI', '000100000001X', 0, 7, '2026-12-01', '1', '400004', 'Heladera exhibidora Cumbre Andina', NULL, 'HEX-0002', 'UN', 1, 1, 'UN', 'PR0004', '5', 450000.00, '1'),
    ('SI', '000100000001X', 0, 8, '2026-12-01', '3', '400004', 'Heladera exhibidora Cumbre Andina', NULL, 'HEX-0003', 'UN', 1, 1, 'UN', 'PR0004', '5', 450000.00, '1'),
    ('SI', '000100000001X', 0, 9, '2026-12-01', '1', '400005', 'Vino Altos del Valle Malbec 750 ml', NULL, NULL, 'UN', 60, 60, 'UN', 'PR0003', '5', 3400.00, '1'),
    ('SI', '000100000001X', 0, 10, '2026-12-01', '3', '400005', 'Vino Altos del Valle Malbec 750 ml', NULL, NULL, 'UN', 24, 24, 'UN', 'PR0003', '5', 3400.00, '1'),
    ('SI', '000100000001X', 0, 11, '2026-12-01', '1', '100001', 'Aceite de girasol Estrella del Plata 900 ml', NULL, NULL, 'UN', 48, 48, 'UN', 'PR0001', '5', 1601.71, '1'),
    ('SI', '000100000001X', 0, 12, '2026-12-01', '1', '100013', 'Arroz largo fino Tres Arroyos 1 kg', NULL, NULL, 'UN', 60, 60, 'UN', 'PR0008', '5', 1170.02, '1'),
    ('SI', '000100000001X', 0, 13, '2026-12-01', '1', '100901', 'Libro de recetas Cocina de Campo', NULL, NULL, 'UN', 12, 12, 'UN', NULL, '5', 5200.00, '1'),
    ('SI', '000100000001X', 0, 14, '2026-12-01', '1', '400006', 'Salame tandilero Santa Clotilde por pieza', 'SC2501', NULL, 'UN', 3, 7.5, 'KG', 'PR0007', '5', 9800.00, '1'),
    ('SI', '000100000001X', 0, 15, '2026-12-01', '1', '400006', 'Salame tandilero Santa Clotilde por pieza', 'SC2502', NULL, 'UN', 4, 10.5, 'KG', 'PR0007', '5', 9800.00, '1');

-- Opening stock of the recipe components of posting_insumos.sql, as a second opening voucher.
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion,
    NroLote, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, CuentaProveedor, IdMotivoStock, Costo, UNEGOCIO) VALUES
    ('SI', '000100000002X', 0, 1, '2026-12-01', '1', '500101', 'Taza de cerámica Estrella del Plata', 'T2401', NULL, 'UN', 6, 6, 'UN', 'PR0001', '5', 2300.00, '1'),
    ('SI', '000100000002X', 0, 2, '2026-12-01', '1', '500101', 'Taza de cerámica Estrella del Plata', 'T2402', NULL, 'UN', 10, 10, 'UN', 'PR0001', '5', 2300.00, '1'),
    ('SI', '000100000002X', 0, 3, '2026-12-01', '2', '500101', 'Taza de cerámica Estrella del Plata', 'T2403', NULL, 'UN', 8, 8, 'UN', 'PR0001', '5', 2300.00, '1'),
    ('SI', '000100000002X', 0, 4, '2026-12-01', '1', '500102', 'Té en hebras El Aljibe 100 g', NULL, NULL, 'UN', 50, 50, 'UN', 'PR0011', '5', 1450.00, '1'),
    ('SI', '000100000002X', 0, 5, '2026-12-01', '2', '500102', 'Té en hebras El Aljibe 100 g', NULL, NULL, 'UN', 20, 20, 'UN', 'PR0011', '5', 1450.00, '1'),
    ('SI', '000100000002X', 0, 6, '2026-12-01', '1', '500103', 'Concentrado limpiador Brillex a granel', NULL, NULL, 'LT', 200, 200, 'LT', 'PR0005', '5', 2600.00, '1'),
    ('SI', '000100000002X', 0, 7, '2026-12-01', '1', '500104', 'Agua desmineralizada a granel', NULL, NULL, 'LT', 1000, 1000, 'LT', 'PR0005', '5', 120.00, '1');
