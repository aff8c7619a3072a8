-- Demo users of a trading company. Their passwords are in credenciales.txt (listed in the README).
INSERT INTO ta_usuarios (Nombre, Administrador, UNegocio, VerProforma, V_Descuentos, sucot, letot)
VALUES ('ADMIN', 1, '   1', 1, 1, NULL, NULL);
INSERT INTO ta_usuarios (Nombre, Administrador, UNegocio, VerProforma, V_Descuentos, sucot, letot)
VALUES ('GERENCIA', 1, '   1', 1, 1, NULL, NULL);
INSERT INTO ta_usuarios (Nombre, Administrador, UNegocio, VerProforma, V_Descuentos, sucot, letot)
VALUES ('VENTAS1', 0, '   1', 0, 1, '0001', 'X');
INSERT INTO ta_usuarios (Nombre, Administrador, UNegocio, VerProforma, V_Descuentos, sucot, letot)
VALUES ('VENTAS2', 0, '   2', 0, NULL, '0002', 'X');
INSERT INTO ta_usuarios (Nombre, Administrador, UNegocio, VerProforma, V_Descuentos, sucot, letot)
VALUES ('COMPRAS1', NULL, '   1', 0, NULL, NULL, NULL);
INSERT INTO ta_usuarios (Nombre, Administrador, UNegocio, VerProforma, V_Descuentos, sucot, letot)
VALUES ('DEPOSITO1', 0, '   2', 0, NULL, '0000', NULL);
