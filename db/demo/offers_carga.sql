-- Bulk adding: two new rice and pulses articles (family 0102, brand Los Algarrobos) that the sale
-- lists do not price yet, so that a load by family or brand skips them. The families, brands,
-- suppliers and rubros of the article master give a few dozen priced articles per family group
-- (Almacén: 0101 to 0107); Insert 1, finalised, is the one to copy with "Otro Insert".
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, IDFAMILIA, IDRUBRO, IDUNIDAD, CODIGOBARRA,
    CODIGOARTPROVEEDOR, CUENTAPROVEEDOR, MONEDA, COSTO, UTILIDAD, PRECIO1, EXENTO, TASAIVA, IMPUESTOS)
VALUES ('100801', 'Garbanzos Los Algarrobos 400 g', '400 g', '3', '0102', '1', 'UN', '7790301000801', 'LA-0801', 'PR0008',
        1, 905.30, 0.00, NULL, 0, 10.50, 0.00),
       ('100802', 'Arvejas secas Los Algarrobos 400 g', '400 g', '3', '0102', '1', 'UN', '7790301000802', 'LA-0802', 'PR0008',
        1, 702.15, 0.00, NULL, 0, 10.50, 0.00);
-- The second is already listed in the retail list, with its price still to be set.
INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, GRUPO, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO, IDUNIDAD, CONIVA, COSTO, PRECIO1)
VALUES ('0001', 'Minorista', NULL, 'V', '100802', 'Arvejas secas Los Algarrobos 400 g', 'UN', 1, 702.15, 0);
