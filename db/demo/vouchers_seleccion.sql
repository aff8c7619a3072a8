-- Vouchers for every mode of the voucher selection dialog.
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio) VALUES
    ('Ventas', 'UsaReferenciaPresupuestos', 'SI', NULL, 0),
    ('Ventas', 'UsaRemitoContado', 'NO', NULL, 0);

-- The delivery notes and orders of the loading demo get names; the first note is delivered.
UPDATE V_MV_CPTE SET Nombre = 'Almacén Don Tito', FECHA = '2026-11-02' WHERE CUENTA = 'CL0001';
UPDATE V_MV_CPTE SET Nombre = 'Supermercado La Esquina', FECHA = '2026-11-03' WHERE CUENTA = 'CL0002';
UPDATE V_MV_CPTE SET Nombre = 'Kiosco O''Higgins', FECHA = '2026-11-04' WHERE CUENTA = 'CL0003';
UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'RM' AND IDCOMPROBANTE = '000900000311X';
UPDATE V_MV_CPTE SET FechaPreparacion = '2026-11-05' WHERE TC = 'NP' AND IDCOMPROBANTE IN ('000900000045X', '000900000001X');

INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IdComplemento, SUCURSAL, NUMERO, LETRA, CUENTA, Nombre, FECHA, Importe, ANULADA, APROBADO, FINALIZADA, OBSERVACIONES, COMENTARIOS) VALUES
    ('RM', '000900000320X', 0, '0009', '00000320', 'X', 'CL0001', 'Almacén Don Tito', '2026-11-10', 12500.5, 0, 0, 0, 'Entregar por la tarde', NULL),
    ('RM', '000900000321X', 0, '0009', '00000321', 'X', 'CL0002', 'Supermercado La Esquina', '2026-11-11', 8300, 0, 1, 0, 'Pedido 40', NULL),
    ('RM', '000900000322X', 0, '0009', '00000322', 'X', 'CL0003', 'Kiosco O''Higgins', '2026-11-12', 950.25, 0, 0, 1, NULL, NULL),
    ('RM', '000900000323X', 0, '0009', '00000323', 'X', 'CL0001', 'Almacén Don Tito', '2026-11-13', 410, 1, 0, 0, 'Anulado por error', NULL),
    ('OT', '000900000401X', 0, '0009', '00000401', 'X', 'CL0002', 'Supermercado La Esquina', '2026-11-14', 30000, 0, 1, 0, NULL, NULL),
    ('OT', '000900000401X', 1, '0009', '00000401', 'X', 'CL0002', 'Supermercado La Esquina', '2026-11-15', 4500, 0, 0, 0, NULL, NULL),
    ('OT', '000900000402X', 0, '0009', '00000402', 'X', 'CL0003', 'Kiosco O''Higgins', '2026-11-16', 7200, 0, 0, 1, NULL, NULL),
    ('PR', '000900000501X', 0, '0009', '00000501', 'X', 'CL0001', 'Almacén Don Tito', '2026-11-17', 18000, 0, 1, 0, NULL, 'Góndolas nuevas'),
    ('PR', '000900000502X', 0, '0009', '00000502', 'X', 'CL0002', 'Supermercado La Esquina', '2026-11-18', 9900, 0, 0, 0, NULL, 'Sin aprobar'),
    ('PR', '000900000503X', 0, '0009', '00000503', 'X', 'CL0003', 'Kiosco O''Higgins', '2026-11-19', 2100, 0, 1, 1, NULL, 'Ya facturado'),
    ('FC', '000900000103B', 0, '0009', '00000103', 'B', 'CL0003', 'Kiosco O''Higgins', '2026-11-20', 1500, 1, 1, 0, NULL, NULL);

-- Purchase vouchers: orders (one under guarantee, one received), supplier invoices and notes.
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, IdComplemento, SUCURSAL, NUMERO, LETRA, CUENTA, Nombre, FECHA, Importe, ANULADA, APROBADO, FINALIZADO, COMENTARIOS, Garantia) VALUES
    ('OC', '000200000010X', 0, '0002', '00000010', 'X', 'PR0001', 'Distribuidora del Litoral S.A.', '2026-11-03', 42000, 0, 1, 0, 'Reposición mensual', 0),
    ('OC', '000200000011X', 0, '0002', '00000011', 'X', 'PR0002', 'Alimentos Pampa Verde S.R.L.', '2026-11-04', 15800, 0, 1, 0, 'Cambio en garantía', 1),
    ('OC', '000200000012X', 0, '0002', '00000012', 'X', 'PR0003', 'Bodegas Altos del Valle S.A.', '2026-11-05', 67000, 0, 1, 0, 'Fin de año', 0),
    ('OC', '000200000013X', 0, '0002', '00000013', 'X', 'PR0004', 'Embotelladora Cumbre Andina S.A.', '2026-11-06', 3100, 0, 0, 0, 'Sin aprobar', 0),
    ('FCC', '000300004410A', 0, '0003', '00004410', 'A', 'PR0001', 'Distribuidora del Litoral S.A.', '2026-11-07', 42000, 0, 1, 0, NULL, NULL),
    ('FCC', '000300004411A', 0, '0003', '00004411', 'A', 'PR0005', 'Química Brillex S.A.', '2026-11-08', 5300, 1, 1, 0, NULL, NULL),
    ('NCC', '000300000077A', 0, '0003', '00000077', 'A', 'PR0001', 'Distribuidora del Litoral S.A.', '2026-11-09', 1200, 0, 1, 0, NULL, NULL),
    ('RMC', '000300000910R', 0, '0003', '00000910', 'R', 'PR0002', 'Alimentos Pampa Verde S.R.L.', '2026-11-10', 15800, 0, 1, 0, NULL, NULL),
    ('RMC', '000300000911R', 0, '0003', '00000911', 'R', 'PR0003', 'Bodegas Altos del Valle S.A.', '2026-11-11', 67000, 0, 1, 1, NULL, NULL);
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Tc_Origen, IdComprobante_Origen) VALUES ('IR', '000200000090X', 'OC', '000200000012X');
-- The loading demo's order is approved, and the monthly one of the same supplier has lines: the two
-- can be chosen together and loaded into one voucher. Each header's amount is the sum of its lines.
UPDATE C_MV_CPTE SET Nombre = 'Distribuidora del Litoral S.A.', FECHA = '2026-10-28', Importe = 252672.48, APROBADO = 1,
    COMENTARIOS = 'Aceites de girasol'
    WHERE TC = 'OC' AND IDCOMPROBANTE = '000200000001X';
INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, Secuencia, IdArticulo, Descripcion, IdUnidad, Cantidad, IdUnidadBase, CantidadUd, Equiv_UDBase,
    Importe, Importe_S_IVA, Costo, Impuestos, iTC, Total, Exento, AlicIVA, Precio_Lista, CodigoArtProveedor) VALUES
    ('OC', '000200000010X', 'PR0001', 1, '100007', 'Aceite de oliva extra virgen Estrella del Plata 500 ml', 'UN', 5, 'UN', 5, 1, 5430.5, 5430.5, 5430.5, 0, 0, 27152.5, 0, 21, 5430.5, 'EP-2597'),
    ('OC', '000200000010X', 'PR0001', 2, '100008', 'Aceite de oliva extra virgen Estrella del Plata 250 ml', 'UN', 5, 'UN', 5, 1, 2969.5, 2969.5, 2969.5, 0, 0, 14847.5, 0, 21, 2969.5, 'EP-4042');

-- Vouchers of outside parties.
INSERT INTO V_MV_CPTETERCEROS (ID, TC, IdComprobante, IdComplemento, Fecha, CUENTA, Importe, FECHAENVIADO, FECHARECIBIDO) VALUES
    (1, 'T3', '000700000001A', 0, '2026-10-01', 'CL0001', 500, '2026-10-02', '2026-10-05'),
    (2, 'T3', '000700000002A', 0, '2026-10-08', 'CL0002', 740, '2026-10-09', NULL);

-- Supplier credit and debit notes as accounting entry lines.
INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, Fecha, Detalle, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], Importe) VALUES
    ('PR0001', 1, '2026-11-12', 'Bonificación por volumen', 'NCPE', '0004', '00000021', 'A', 'D', 2100),
    ('211000', 2, '2026-11-12', 'Bonificación por volumen', 'NCPE', '0004', '00000021', 'A', 'H', 2100),
    ('PR0005', 1, '2026-11-13', 'Diferencia de precio', 'NCPE', '0004', '00000022', 'A', 'D', 380),
    ('PR0002', 1, '2026-11-14', 'Flete no facturado', 'NDPR', '0004', '00000030', 'A', 'D', 650);
