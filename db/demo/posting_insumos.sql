-- Recipe articles of the stock posting demo: posting one of them also takes its components out of
-- stock in a components voucher ("PE", numbered by its book in numbering.sql). A breakfast basket
-- of two components (the mug by lots, in warehouses 1 and 2), a cleaner mixed by percentages
-- (30 and 70), and a gift box with a free component that is no article. The components' opening
-- stock is in stock.sql.

INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, IDFAMILIA, IDRUBRO, IDUNIDAD,
    CODIGOARTPROVEEDOR, CUENTAPROVEEDOR, MONEDA, COSTO, UTILIDAD, PRECIO1, PRECIO2, PRECIO3, TASAIVA,
    USASERIE, USALOTE, PERECEDERO, USATALLE, PIDEEQUIVALENCIA, PESABLE, ENCOMODATO, CUENTACONTABLEC) VALUES
    ('500001', 'Canasta de desayuno Estrella del Plata', 'x 1 u.', '2', '01', '1', 'UN', 'EP-CDE', 'PR0001', 1,
     9800.00, 35.00, 13230.00, 12800.00, 12400.00, 21.00, 0, 0, 0, 0, 0, 0, 0, '1.1.05.01'),
    ('500002', 'Limpiador multiuso Brillex mezcla 5 L', '5 L', '7', '0301', '3', 'UN', 'BX-LM5', 'PR0005', 1,
     2100.00, 40.00, 2940.00, 2850.00, 2750.00, 21.00, 0, 0, 0, 0, 0, 0, 0, '1.1.05.01'),
    ('500003', 'Caja regalo armada Estrella del Plata', 'x 1 u.', '2', '01', '1', 'UN', 'EP-CRA', 'PR0001', 1,
     5400.00, 35.00, 7290.00, 7000.00, 6800.00, 21.00, 0, 0, 0, 0, 0, 0, 0, '1.1.05.01'),
    ('500101', 'Taza de cerámica Estrella del Plata', 'x 1 u.', '2', '01', '1', 'UN', 'EP-TAZ', 'PR0001', 1,
     2300.00, 35.00, 3105.00, 3000.00, 2900.00, 21.00, 0, 1, 0, 0, 0, 0, 0, '1.1.05.01'),
    ('500102', 'Té en hebras El Aljibe 100 g', 'x 100 g', '17', '0105', '1', 'UN', 'EA-TE1', 'PR0011', 1,
     1450.00, 30.00, 1885.00, 1820.00, 1760.00, 21.00, 0, 0, 0, 0, 0, 0, 0, '1.1.05.01'),
    ('500103', 'Concentrado limpiador Brillex a granel', 'x l', '7', '0301', '3', 'LT', 'BX-CON', 'PR0005', 1,
     2600.00, 40.00, 3640.00, 3500.00, 3400.00, 21.00, 0, 0, 0, 0, 0, 0, 0, '1.1.05.01'),
    ('500104', 'Agua desmineralizada a granel', 'x l', '7', '0301', '3', 'LT', 'BX-AGD', 'PR0005', 1,
     120.00, 40.00, 168.00, 160.00, 155.00, 21.00, 0, 0, 0, 0, 0, 0, 0, '1.1.05.01');

-- Per unit of the article; the cleaner's quantities are percentages of the litres made.
INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES
    ('500001', '500101', 'UN', 1),
    ('500001', '500102', 'UN', 2),
    ('500002', '500103', 'LT', 30),
    ('500002', '500104', 'LT', 70),
    ('500003', '500102', 'UN', 1),
    ('500003', '*Armado y moño', NULL, 1);

-- Components are discharged on every posting.
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Stock', 'DescargaInsumosProduccion', 'NO', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION C WHERE C.CLAVE = 'DescargaInsumosProduccion');
