-- Stock posting demo: the direction (ES), VAT-book sign (Signo) and module (SISTEMA) of the voucher
-- types, the stock voucher types that post, articles of every stock flag with their costs and
-- supplier accounts, and the settings that posting reads. Their opening stock is in stock.sql, as
-- incoming movements whose balances follow from them.

UPDATE V_TA_CPTE SET ES = 'S', Signo = 1 WHERE CODIGO IN ('FC', 'ND', 'TK');
UPDATE V_TA_CPTE SET ES = 'E', Signo = -1 WHERE CODIGO = 'NC';
UPDATE V_TA_CPTE SET ES = 'S' WHERE CODIGO IN ('RM', 'AJN');
UPDATE V_TA_CPTE SET ES = 'E' WHERE CODIGO IN ('AJP', 'PE');

INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, Letras, UNEGOCIO, Externo, Modificanumeracion, SISTEMA, Signo, ES,
    X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES
    ('IR', 1, 'Ingresos de mercadería', 'X', NULL, 0, 0, 'STOCK', NULL, 'E', 1, 1, 99999999, 0),
    ('TR', 1, 'Transferencias entre depósitos', 'X', NULL, 0, 0, 'STOCK', NULL, 'S', 1, 1, 99999999, 0),
    ('VS', 1, 'Vales de salida', 'X', NULL, 0, 0, 'STOCK', NULL, 'S', 1, 1, 99999999, 0),
    ('SI', 1, 'Stock inicial', 'X', NULL, 0, 0, 'STOCK', NULL, 'E', 1, 1, 99999999, 1),
    ('FCC', 1, 'Facturas de compra', 'X', NULL, 0, 0, 'COMPRAS', 1, 'E', 1, 1, 99999999, 0),
    ('NCC', 1, 'Notas de crédito de compra', 'X', NULL, 0, 0, 'COMPRAS', -1, 'S', 1, 1, 99999999, 0);

-- A lot article that does not perish, a weighable cheese, yerba asked in an equivalent unit, a
-- display fridge lent by series, a wine without any flag, and a salami kept by lots, counted in
-- units and weighed (its kilos go with each unit).
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, IDFAMILIA, IDRUBRO, IDUNIDAD,
    CODIGOARTPROVEEDOR, CUENTAPROVEEDOR, MONEDA, COSTO, UTILIDAD, PRECIO1, PRECIO2, PRECIO3, TASAIVA,
    USASERIE, USALOTE, PERECEDERO, USATALLE, PIDEEQUIVALENCIA, PESABLE, ENCOMODATO, CUENTACONTABLEC) VALUES
    ('400001', 'Detergente Brillex a granel 5 L', '5 L', '7', '0301', '3', 'UN', 'BX-DG5', 'PR0005', 1,
     5200.00, 40.00, 7280.00, 7000.00, 6800.00, 21.00, 0, 1, 0, 0, 0, 0, 0, '1.1.05.01'),
    ('400002', 'Queso cremoso Santa Clotilde por kilo', 'x kg', '11', '0501', '6', 'KG', 'SC-QCR', 'PR0007', 1,
     6100.00, 35.00, 8235.00, 8000.00, 7800.00, 10.50, 0, 0, 0, 0, 0, 1, 0, '1.1.05.01'),
    ('400003', 'Yerba mate El Aljibe 1 kg', 'x 1 kg', '17', '0105', '1', 'UN', 'EA-YM1', 'PR0011', 1,
     2900.00, 30.00, 3770.00, 3650.00, 3500.00, 21.00, 0, 0, 0, 0, 1, 0, 0, '1.1.05.01'),
    ('400004', 'Heladera exhibidora Cumbre Andina', 'x 1 u.', '5', '0201', '2', 'UN', 'CA-HEX', 'PR0004', 1,
     450000.00, 20.00, 540000.00, 530000.00, 520000.00, 21.00, 1, 0, 0, 0, 0, 0, 1, '1.1.06.01'),
    ('400005', 'Vino Altos del Valle Malbec 750 ml', 'x 750 ml', '14', '0204', '2', 'UN', 'AV-MAL', 'PR0003', 1,
     3400.00, 45.00, 4930.00, 4750.00, 4600.00, 21.00, 0, 0, 0, 0, 0, 0, 0, '1.1.05.01'),
    ('400006', 'Salame tandilero Santa Clotilde por pieza', 'x pieza', '11', '0501', '6', 'UN', 'SC-SAL', 'PR0007', 1,
     9800.00, 35.00, 13230.00, 12800.00, 12400.00, 10.50, 0, 1, 0, 0, 0, 1, 0, '1.1.05.01');

INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES
    ('400003', 'BL', 'UN', 10),
    ('400002', 'UN', 'KG', 3.1),
    ('400006', 'UN', 'KG', 2.5);

-- Incoming lots are entered by hand; movements without motive take adjustments; every reception
-- of a purchase order writes its date; CD01 is the distribution centre.
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT V.Grupo, V.CLAVE, V.VALOR, NULL, 0
FROM (SELECT 'Stock' AS Grupo, 'MotivoStockDefault' AS CLAVE, '5' AS VALOR
      UNION ALL SELECT 'Compras', 'IR_Oblig', 'NO'
      UNION ALL SELECT 'Stock', 'AsignacionAutomaticaDeLoteING', 'NO'
      UNION ALL SELECT 'Stock', 'DepositoDefault', '1') V
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION C WHERE C.CLAVE = V.CLAVE);
UPDATE TA_CONFIGURACION SET VALOR = 'CD01' WHERE CLAVE = 'CuentaCtroDist';
