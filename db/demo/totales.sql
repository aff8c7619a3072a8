-- Voucher totals of the demo company: VAT 21 % (surcharge 10.5 % for buyers not registered),
-- prices shown without taxes, cascading purchase discounts, and two perceptions with their
-- minimums: VAT 3 % above a taxed net of 1,000 and gross income 2.5 % above 5,000.
-- A setting another file of the demo already gives is left as it is.
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Impuestos', 'PIVA', '21', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'PIVA');
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Impuestos', 'PIVARec', '10.5', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'PIVARec');
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Ventas', 'PreciosFinales', 'NO', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'PreciosFinales');
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Compras', 'UsaMultiplesDescuentosCompras', 'SI', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'UsaMultiplesDescuentosCompras');
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Impuestos', 'PuntoVentaRentas', '0001', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'PuntoVentaRentas');

INSERT INTO V_Ta_Percepcion (IdPercepcion, Descripcion, Percepcion, MinimoNoImponible) VALUES
    ('PIVA', 'Percepción de IVA', 3.00, 1000.00),
    ('IB01', 'Percepción de Ingresos Brutos Santa Fe', 2.50, 5000.00),
    ('IB00', 'Ingresos Brutos: no corresponde', 0.00, 0.00);

-- Distribuidora del Litoral: 5 % and then 2 % on cash purchases, 3 % at 30 days.
INSERT INTO C_PROVEEDORES_CCOMPRA (IDPROVEEDOR, IDCOND_CPRA_VTA, PorDto1, PorDto2, PorDto3, PorDto4, PorDto5) VALUES
    ('PR0001', '1', 5.00, 2.00, 0.00, 0.00, 0.00),
    ('PR0001', '30', 3.00, 0.00, 0.00, 0.00, 0.00),
    ('PR0002', '1', 4.00, 0.00, 0.00, 0.00, 0.00);

-- A book, exempt of VAT.
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDUNIDAD, MONEDA, COSTO, UTILIDAD, PRECIO1, PRECIO2,
    PRECIO3, EXENTO, TASAIVA, IMPUESTOS)
VALUES ('100901', 'Libro de recetas Cocina de Campo', '1 u.', 'UN', 1, 5200.00, 40.00, 7280.00, 6900.00, 6700.00, 1,
    0.00, 0.00);

-- The totals dialog: cash as the default means of payment, discounts by tab with the tabs' captions.
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Ventas', 'MedioDePagoContado', 'EF', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'MedioDePagoContado');
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Ventas', 'UsaDescuentoDiferencialPorSolapa', 'SI', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'UsaDescuentoDiferencialPorSolapa');
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Ventas', 'SolapaServicios', 'SERVICIOS TECNICOS', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'SolapaServicios');
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Ventas', 'SolapaArticulos', 'ARTICULOS', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'SolapaArticulos');
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Ventas', 'SolapaOConceptos', 'OTROS CONCEPTOS', NULL, 0
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'SolapaOConceptos');
-- Discount rights: ADMIN may (1), DEPOSITO1 may not (0), VENTAS2 is not said (Null).
UPDATE ta_usuarios SET V_Descuentos = 0 WHERE Nombre = 'DEPOSITO1';

-- Means of payment: a debit card whose coupon is not asked, and a cheque in portfolio due a month
-- after the demo is made (the day's quotations are in pricing.sql).
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista, NoPideDatosTarjeta, Moneda) VALUES
    ('110104', 'TD', 'Tarjetas de debito', 'TJ', NULL, 1, '1');
INSERT INTO V_ChequesEnCartera (IdBanco, NroComprobanteBancario, Importe, Vencimiento, Clearing, Cuenta, CuentaOrigen,
    ChPropio) VALUES
    ('11', 'B-2291', 2400.00, GETDATE() + 30, 48, '110301', 'CLI001', 0);

-- The receipt's accounting: the entries' voucher types and register, and a fixed asset with its
-- depreciation accounts.
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio)
SELECT 'Contabilidad', c.CLAVE, c.VALOR, NULL, 0
FROM (SELECT 'EQU_FC' AS CLAVE, 'FC' AS VALOR UNION ALL SELECT 'EQU_NC', 'NC' UNION ALL SELECT 'EQU_ND', 'ND'
      UNION ALL SELECT 'EQU_CB', 'CB' UNION ALL SELECT 'TIPOREGFACTURACION', 'VEN') AS c
WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = c.CLAVE);
INSERT INTO MA_CUENTAS (Codigo, Descripcion, BIENES, Codigo_Deprec_Acumulada, Codigo_Deprec_Ejercicio) VALUES
    ('150101', 'Rodados', 1, '150191', '520110'),
    ('150191', 'Amortizacion acumulada de rodados', 0, NULL, NULL),
    ('520110', 'Amortizaciones del ejercicio', 0, NULL, NULL);
