-- Settings of the demo company: a wholesaler of food and cleaning products, responsible for VAT
-- (condition 1), two decimals, 15 % maximum discount.
INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio) VALUES
    ('Consultas', 'MostrarStockenConsultas', 'SI', NULL, 0),
    ('General', 'TituloClientes', 'Clientes', NULL, 0),
    ('General', 'TituloProveedores', 'Proveedores', NULL, 0),
    ('Consultas', 'EXIGECLAVECONSULTALIKEARTICULOS', 'NO', NULL, 0),
    ('Consultas', 'UsaConsultaLike', 'SI', NULL, 0),
    ('General', 'CantidadDecimales', '2', NULL, 0),
    ('Seguridad', 'SS_CONFIDENCIALIDAD', 'NO', NULL, 0),
    ('Ventas', 'CantidadDecimalesVentas', '2', NULL, 0),
    ('General', 'UsaMultilesMonedas', 'SI', NULL, 0),
    ('Ventas', 'UsaFacturaProforma', 'NO', NULL, 0),
    ('Contabilidad', 'USACCOSTO', 'NO', NULL, 0),
    ('Stock', 'USA_STK_STOCK_UDKG', 'NO', NULL, 0),
    ('Stock', 'UNIDADDEMEDIDA_M3', 'M3', NULL, 0),
    ('Stock', 'UNIDADDEMEDIDA_BL', 'BL', NULL, 0),
    ('Stock', 'UNIDADDEMEDIDA_KG', 'KG', NULL, 0),
    ('Contabilidad', 'PERIODO', '2024', NULL, 0),
    ('Ventas', 'VALIDACODIGOBARRA', 'SI', NULL, 0),
    ('Pantalla', 'CFondo', '12648447', NULL, 0),
    ('Pantalla', 'CLetra', '0', NULL, 0),
    ('General', 'ModuloOrdenDeTrabajo', 'NO', NULL, 0),
    ('Ventas', 'V_ModificaCPrecio', 'SI', NULL, 1),
    ('Compras', 'C_ModificaCPrecio', 'SI', NULL, 1),
    ('General', 'MADERERA', 'NO', NULL, 0),
    ('Maderera', 'MAD_TIRAS', '', NULL, 0),
    ('Maderera', 'MAD_P2', '', NULL, 0),
    ('Maderera', 'MAD_ML', '', NULL, 0),
    ('Maderera', 'MAD_M2', '', NULL, 0),
    ('Maderera', 'MAD_HOJAS', '', NULL, 0),
    ('Maderera', 'MAD_ML_P2', '', NULL, 0),
    ('Maderera', 'MAD_M2_P2', '', NULL, 0),
    ('Maderera', 'MAD_ML_M2', '', NULL, 0),
    ('Contabilidad', 'CuentaCtroDist', '', NULL, 0),
    ('Ventas', 'MaxDto', '15', NULL, 1),
    ('Ventas', 'MaxDtoProforma', '10', NULL, 1),
    ('Seguridad', 'PideClave_StockNeg', 'NO', NULL, 1),
    ('Seguridad', 'PideClave_MarkUpBase', 'SI', NULL, 1),
    ('Seguridad', 'PideClave_LimiteCredito', 'SI', NULL, 1),
    ('Seguridad', 'SS_BloqueoActivo', 'NO', NULL, 0),
    ('General', 'UTILIZARFECHADIA', 'NO', NULL, 0),
    ('Stock', 'AsignacionAutomaticaDeLoteING', 'NO', NULL, 0),
    ('Impuestos', 'CONDIVAEMPRESA', '1', NULL, 0),
    ('Impuestos', 'CONDIVA', '1', NULL, 0),
    ('Consultas', 'Top_Default', '1000', NULL, 0),
    ('Pantalla', 'THEME', '1', NULL, 0);

-- The menu entries of the suite's programs.
INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES
    ('0100', 'Menu Principal', 'MAINMNU.EXE'),
    ('0510', 'Carga de Insertos', 'INSERTOS.EXE'),
    ('0520', 'Finalizacion de Insertos', 'INSERTOS.EXE'),
    ('0610', 'Facturacion', 'FACTURACION.EXE, FACTURACION2.EXE'),
    ('0620', 'Remitos de Venta', 'REMITOSVENTA.EXE'),
    ('0710', 'Ordenes de Compra', 'ORDENESCOMPRA.EXE'),
    ('0810', 'Movimientos de Stock', 'MOVSTOCK.EXE');

-- Who may run what: everybody but VENTAS2 and DEPOSITO1 may work with Inserts.
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES
    ('ADMIN', '0100'), ('ADMIN', '0510'), ('ADMIN', '0520'), ('ADMIN', '0610'),
    ('GERENCIA', '0100'), ('GERENCIA', '0520'),
    ('VENTAS1', '0100'), ('VENTAS1', '0510'), ('VENTAS1', '0610'), ('VENTAS1', '0620'),
    ('VENTAS2', '0100'), ('VENTAS2', '0610'), ('VENTAS2', '0620'),
    ('COMPRAS1', '0100'), ('COMPRAS1', '0510'), ('COMPRAS1', '0710'),
    ('DEPOSITO1', '0100'), ('DEPOSITO1', '0810');

-- A few earlier runs, so that the session table is not empty.
INSERT INTO Control_Acceso (Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario, EGRESO) VALUES
    ('CAJA01', 'VENTAS1', 'FACTURACION', 'FACTURACION', '02/09/24 08:31', 'VENTAS1', '02/09/24 12:58'),
    ('ADMINISTRACION', 'ADMIN', 'INSERTOS', 'CARGA DE INSERTOS', '02/09/24 09:05', 'ADMIN', '02/09/24 10:40');
