-- Pricing of the demo (sale prices in class 1, offers in class 5, as the Insert settings say): offers
-- under way in the retail and wholesale lists, and an imported article priced in dollars with a
-- quotation for every day.
-- Offers under way since 15 January 2024, without an end: 15 % off in the retail list, 10 % off in
-- the wholesale list, on the oils and a few drinks.
UPDATE V_MA_PRECIOS SET FHOFERTADESDE = '2024-01-15 00:00:00', FHOFERTAHASTA = NULL, PRECIO5 = ROUND(PRECIO1 * 0.85, 2)
WHERE IDLISTA = '0001' AND IDARTICULO IN ('100001', '100003', '100005', '100007', '100011', '100012');
UPDATE V_MA_PRECIOS SET FHOFERTADESDE = '2024-01-15 00:00:00', FHOFERTAHASTA = NULL, PRECIO5 = ROUND(PRECIO1 * 0.9, 2)
WHERE IDLISTA = '0002' AND IDARTICULO IN ('100001', '100002', '100003');
-- An offer that ended in March 2024: the sale price holds.
UPDATE V_MA_PRECIOS SET FHOFERTADESDE = '2024-02-01 00:00:00', FHOFERTAHASTA = '2024-03-01 00:00:00',
       PRECIO5 = ROUND(PRECIO1 * 0.8, 2)
WHERE IDLISTA = '0001' AND IDARTICULO = '100002';

-- An imported olive oil priced in US dollars (currency 2) in the master and in the sale lists.
INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('90', 'Olivares del Egeo');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, IDFAMILIA, IDRUBRO, IDUNIDAD, CODIGOBARRA,
    MONEDA, COSTO, UTILIDAD, PRECIO1, PRECIO2, PRECIO3, EXENTO, TASAIVA, IMPUESTOS)
VALUES ('900001', 'Aceite de oliva extra virgen importado Olivares del Egeo 500 ml', '500 ml', '90', '0101', '1', 'UN',
    '5201234000019', 2, 6.40, 55.00, 9.92, 9.20, 8.85, 0, 21.00, 0.00);
INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, GRUPO, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO, IDUNIDAD, MONEDA, CONIVA, COSTO, PRECIO1)
VALUES ('0001', 'Minorista', NULL, 'V', '900001', 'Aceite de oliva extra virgen importado Olivares del Egeo 500 ml', 'UN', 2, 1, 6.40, 9.92),
       ('0002', 'Mayorista', NULL, 'V', '900001', 'Aceite de oliva extra virgen importado Olivares del Egeo 500 ml', 'UN', 2, 0, 6.40, 9.20),
       ('0004', 'Sucursal Centro', 'SUCURSALES', 'V', '900001', 'Aceite de oliva extra virgen importado Olivares del Egeo 500 ml', 'UN', 2, 0, 6.40, 9.92);

-- One quotation a day at noon from April 2024 to the end of 2035, so that the day's rate is there;
-- the rates drift slowly.
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 4292) INSERT INTO ta_cotizacion (fecha_hora, Moneda2, Moneda3, Moneda4, Moneda5) SELECT datetime('2024-04-01 12:00:00', printf('+%d days', n)), ROUND(860 + n * 0.35, 2), ROUND(921 + n * 0.37, 2), ROUND(174 + n * 0.07, 2), ROUND(21.3 + n * 0.008, 2) FROM d;
