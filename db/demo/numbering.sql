-- Voucher numbering of the demo company: books of each voucher type, vouchers already stored (so
-- that the duplicate control has something to move past), registers and entries, means-of-payment
-- accounts, banks, chequebooks and cheques; and the voucher services' host in the menu.

-- The voucher services' host: a menu entry, given to the users who work with Inserts.
INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES ('0910', 'Comprobantes (demostracion)', 'COMPROBANTES.EXE');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES
    ('ADMIN', '0910'), ('GERENCIA', '0910'), ('VENTAS1', '0910'), ('COMPRAS1', '0910');

-- Chart-of-accounts levels (1.1.02.02.003.003), the banks' headings, a type numbered by another.
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio) VALUES
    ('Contabilidad', 'Digitos_Capitulo', '1', NULL, 0),
    ('Contabilidad', 'Digitos_SubCapitulo', '1', NULL, 0),
    ('Contabilidad', 'Digitos_Rubro', '2', NULL, 0),
    ('Contabilidad', 'Digitos_SubRubro', '2', NULL, 0),
    ('Contabilidad', 'Digitos_Cuenta', '3', NULL, 0),
    ('Contabilidad', 'Digitos_SubCuenta', '3', NULL, 0),
    ('Tesoreria', 'TituloBancos', '1101', NULL, 0),
    ('Tesoreria', 'TITULOBANCOSDIFERIDO', '2101', NULL, 0),
    ('Numeracion', 'NUM_TKFC', 'FC', NULL, 0);

-- Books. Invoices: book 1 of letter A used up, book 2 in use; credit notes: book 1 of letter A
-- expired at the end of 2023; delivery notes: one book per business unit; quotes: free numbering;
-- tickets: numbered by the fiscal printer (external); cost of goods sold: an accounting book.
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, Letras, UNEGOCIO, Externo, Modificanumeracion, SISTEMA,
    A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO, VenceA,
    B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO, VenceB) VALUES
    ('FC', 1, 'Facturas', 'AB', NULL, 0, 0, 'VENTAS', 1, 1, 1000, 1000, NULL, 1, 1, 5000, 120, NULL),
    ('FC', 2, 'Facturas', 'AB', NULL, 0, 0, 'VENTAS', 1, 1001, 50000, 1245, NULL, 1, 5001, 50000, 5001, NULL),
    ('NC', 1, 'Notas de credito', 'AB', NULL, 0, 0, 'VENTAS', 1, 1, 500, 37, '2023-12-31', 1, 1, 500, 12, NULL),
    ('NC', 2, 'Notas de credito', 'AB', NULL, 0, 0, 'VENTAS', 2, 1, 500, 1, NULL, 2, 1, 500, 1, NULL),
    ('ND', 1, 'Notas de debito', 'AB', NULL, 0, 0, 'VENTAS', 1, 1, 100, 100, NULL, 1, 1, 100, 100, NULL);
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, Letras, UNEGOCIO, Externo, Modificanumeracion, SISTEMA,
    X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES
    ('RM', 1, 'Remitos unidad 1', 'X', '1', 0, 0, 'VENTAS', 1, 1, 99999999, 311),
    ('RM', 2, 'Remitos unidad 2', 'X', '2', 0, 0, 'VENTAS', 2, 1, 99999999, 58),
    ('PR', 1, 'Presupuestos', 'X', NULL, 0, 1, 'VENTAS', 1, 0, 0, 0),
    ('TK', 1, 'Tickets', 'X', NULL, 1, 0, 'VENTAS', 1, 0, 0, 0),
    ('CB', 1, 'Recibos', 'X', NULL, 0, 0, 'VENTAS', 1, 1, 99999999, 15),
    ('CBFP', 1, 'Recibos de facturas a pagar', 'X', NULL, 0, 0, 'VENTAS', 1, 1, 99999999, 9),
    ('VJ', 1, 'Viajes', 'X', NULL, 0, 0, 'LOGISTICA', 1, 1, 99999999, 150),
    ('AJP', 1, 'Ajustes positivos de stock', 'X', NULL, 0, 0, 'STOCK', 1, 1, 99999999, 7),
    ('AJN', 1, 'Ajustes negativos de stock', 'X', NULL, 0, 0, 'STOCK', 1, 1, 99999999, 4),
    ('PE', 1, 'Produccion de componentes', 'X', NULL, 0, 0, 'STOCK', 1, 1, 99999999, 1),
    ('OC', 1, 'Ordenes de compra', 'X', NULL, 0, 0, 'COMPRAS', 1, 1, 99999999, 5),
    ('CMV', 1, 'Costo de mercaderia vendida', 'X', NULL, 0, 0, 'Contable', 1, 1, 99999999, 1);

-- A book kept only in the fallback table of its module.
INSERT INTO TA_Comprobantes (CODIGO, TALONARIO, DESCRIPCION, Letras, Externo, Modificanumeracion, SISTEMA,
    X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES
    ('DEV', 1, 'Devoluciones a proveedores', 'X', 0, 0, 'STOCK', 1, 1, 99999999, 3);

-- Vouchers already stored: a trip and stock adjustments on the books' next numbers, a purchase
-- order, receipts, and the control row of a components voucher.
INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000149X'), ('VJ', '000100000150X'), ('VJ', '000100000152X');
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE) VALUES ('AJP', '000100000007X'), ('AJP', '000100000009X'), ('AJN', '000100000002X');
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA) VALUES
    ('OC', '000100000005X', '0001', '00000005', 'X'), ('OC', '000100000006X', '0001', '00000006', 'X');
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA) VALUES
    ('FC', '000100001244A', '0001', '00001244', 'A'), ('CBFP', '000100000011X', '0001', '00000011', 'X');
INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES ('PE', '0001', '00000001', 'X', NULL);

-- Registers and entries (period 2024, March).
INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('VEN', 'Ventas'), ('COM', 'Compras'), ('STK', 'Stock');
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES
    ('FC', 'VEN'), ('NC', 'VEN'), ('OC', 'COM'), ('CMV', 'STK'), ('AJP', 'AJU');

-- Chart of accounts: means of payment and a few others.
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista, NoPideDatosTarjeta, Moneda) VALUES
    ('110101', 'EF', 'Caja', 'EF', NULL, NULL, '1'),
    ('110102', 'TJ', 'Tarjetas de credito', 'TJ', NULL, 0, '1'),
    ('110103', 'US', 'Caja moneda extranjera', 'EF', NULL, NULL, '2'),
    ('110107', 'BC7', 'Banco del Centro cuenta corriente', 'CH', 'BC', NULL, '1'),
    ('110111', 'BC11', 'Banco Regional cuenta corriente', 'CH', 'BC', NULL, '1'),
    ('110301', 'CH', 'Valores a depositar', 'CH', NULL, NULL, '1'),
    ('210107', NULL, 'Banco del Centro cheques diferidos', NULL, 'BC', NULL, '1'),
    ('210111', NULL, 'Banco Regional cheques diferidos', NULL, 'BC', NULL, '1'),
    ('210501', 'RG', 'Retenciones de ganancias', 'RG', NULL, NULL, '1'),
    ('210502', 'RB', 'Retenciones de ingresos brutos', 'RB', NULL, NULL, '1'),
    ('210503', 'RI', 'Retenciones de IVA', 'RI', NULL, NULL, '1'),
    ('410101', 'VT', 'Ventas', NULL, NULL, NULL, '1'),
    ('510101', 'CMV', 'Costo de mercaderia vendida', NULL, NULL, NULL, '1');

INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, Mes_Operativo, [Numero Asiento], Fecha, Detalle, TC, SUCURSAL, NUMERO,
    LETRA, PERIODO, Tipo_Reg, [DEBE-HABER], Importe) VALUES
    ('510101', 1, 3, 41, '2024-03-28', 'Costo de ventas', 'CMV', '0001', '00000001', 'X', 2024, 'STK', 'D', 1520.5),
    ('110101', 2, 3, 41, '2024-03-28', 'Costo de ventas', 'CMV', '0001', '00000001', 'X', 2024, 'STK', 'H', 1520.5),
    ('110101', 1, 3, 12, '2024-03-15', 'Cobranza', 'CB', '0001', '00000014', 'X', 2024, 'ÿRS', 'D', 300),
    ('110101', 1, 3, 15, '2024-03-20', 'Cobranza', 'CBFP', '0001', '00000009', 'X', 2024, '', 'D', 410);

-- Customers' VAT conditions.
INSERT INTO MA_CUENTASADIC (Codigo, IVA, CUIT) VALUES ('CLI001', '1', NULL), ('CLI002', '4', NULL);

-- Banks, chequebooks (two ranges of one bank and series) and cheques.
INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('7', 'Banco del Centro'), ('11', 'Banco Regional'),
    ('20', 'Banco del Litoral');
INSERT INTO V_TA_CTRL_CHEQUERAS (IdBanco, SERIE, Numero_Desde, Numero_Hasta, CuentaBanco, CuentaBancoDiferido) VALUES
    ('7', 'A', 1000, 1999, '110107', '210107'),
    ('7', 'A', 3000, 3999, '110107', '210107'),
    ('11', 'B', 1, 500, '110111', '210111');
INSERT INTO V_ChequesFirmados (CUENTA, NroComprobanteBancario, Importe, Vencimiento) VALUES
    ('210111', 'B-15', 2500, '2024-04-10');
INSERT INTO V_ChequesEnCartera (IdBanco, NroComprobanteBancario, Importe, Vencimiento, Clearing, Cuenta, CuentaOrigen,
    ChPropio) VALUES
    ('20', 'C-4471', 1830.75, '2024-04-02', 48, '110301', NULL, 0);
