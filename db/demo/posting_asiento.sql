-- Demo accounts of the stock entry: the stock motives with their contra accounts, the sale motives
-- with the cost-of-goods-sold account, the registers of the stock vouchers, the motive settings of
-- each movement type, and inventory accounts of a few articles (one article has none).

INSERT INTO V_TA_MOTIVOSTOCK (IDMotivoStock, DESCRIPCION, CUENTACONTABLE) VALUES
    ('1', 'Entregas a clientes', '5.1.01.02'),
    ('2', 'Entregas en comodato', '1.1.07.01'),
    ('3', 'Transferencias entre depósitos', '1.1.05.09'),
    ('4', 'Recepción de órdenes de compra', '2.1.01.09'),
    ('5', 'Ajustes de inventario', '5.1.09.01'),
    ('9', 'Muestras sin imputación', NULL);

INSERT INTO V_TA_MotivoVta (IDMotivoVta, DESCRIPCION) VALUES
    ('1', 'Venta de mercaderías'),
    ('2', 'Venta de servicios');
INSERT INTO V_TA_Input_Ventas (IdMotivoVta, COSTO_MERCADERIA) VALUES
    ('1', '5.1.01.01'),
    ('2', NULL);

INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES
    ('RM', 'STK'), ('IR', 'STK'), ('AJN', 'STK'), ('SI', 'STK'), ('VS', 'STK'), ('RMC', 'COM'), ('TK', 'VEN'),
    ('TKFC', 'VEN'), ('FP', 'VEN'), ('ND', 'VEN');

INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT V.Grupo, V.CLAVE, V.VALOR, NULL, 0
FROM (SELECT 'Contabilidad' AS Grupo, 'AsientosXStock' AS CLAVE, 'SI' AS VALOR
      UNION ALL SELECT 'Stock', 'MotivoStockRemito', '1'
      UNION ALL SELECT 'Stock', 'MotivoStockComodato', '2'
      UNION ALL SELECT 'Stock', 'MotivoStockTransferencias', '3'
      UNION ALL SELECT 'Stock', 'MotivoStockRecepcionOC', '4'
      UNION ALL SELECT 'Contabilidad', 'PERIODO', '2024') V
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION C WHERE C.CLAVE = V.CLAVE);

-- One pasta is booked as supplies; another is kept out of the accounts.
UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.05.02' WHERE IDARTICULO = '100030';
UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = NULL WHERE IDARTICULO = '100031';
