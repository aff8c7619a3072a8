-- Demo Inserts: the settings the Insert window reads, the VAT flag of the sale lists, a finalised
-- Insert on the group SUCURSALES (its offers written into both lists of the group), an open one
-- on the list Minorista, and an open one on Mayorista whose number the user VENTAS1 holds from
-- the workstation CAJA01.

INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio) VALUES
    ('Ventas', 'ClasePrecioVenta', '1', NULL, 0),
    ('Ventas', 'CLASEPrecioOFERTA', '5', NULL, 0),
    ('Ventas', 'CantidadDecimalesArticulos', '2', NULL, 0),
    ('Impuestos', 'piva', '21', NULL, 0),
    ('Impuestos', 'PIVARec', '10.5', NULL, 0),
    ('Empresa', 'NOMBRE', 'Distribuidora Paraná S.A.', NULL, 0),
    ('Empresa', 'CALLE', 'Av. Pellegrini', NULL, 0),
    ('Empresa', 'NUMERO', '1450', NULL, 0),
    ('Empresa', 'PISO', '2', NULL, 0),
    ('Empresa', 'LOCALIDAD', 'Rosario', NULL, 0);

-- Minorista is priced with VAT included; the wholesale and branch lists without it.
UPDATE V_MA_PRECIOSCAB SET CONIVA = 0 WHERE TIPOLISTA = 'V' AND IDLISTA <> '0001';
UPDATE V_MA_PRECIOS SET CONIVA = (SELECT C.CONIVA FROM V_MA_PRECIOSCAB C WHERE C.IDLISTA = V_MA_PRECIOS.IDLISTA)
WHERE TIPOLISTA = 'V';

INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Presentacion, Marca, Costo, Precio, MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, Grupo, Finalizado, Usuario) VALUES ('100001                   ', 'Aceite de girasol Estrella del Plata 900 ml', '900 ml', 'Estrella del Plata', 1601.71, 2054.19, 28.2498, 1848.77, 15.4248, 24, 12, 1, '2026-10-26', '2026-11-01', '2026-11-30', 'Ofertas de noviembre en sucursales', NULL, 'SUCURSALES', 0, 'GERENCIA');
INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Presentacion, Marca, Costo, Precio, MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, Grupo, Finalizado, Usuario) VALUES ('100003                   ', 'Aceite de girasol Pampa Verde 900 ml', '900 ml', 'Pampa Verde', 1459.61, 1941.28, 32.9999, 1747.15, 19.6998, 36, 18, 1, '2026-10-26', '2026-11-01', '2026-11-30', 'Ofertas de noviembre en sucursales', NULL, 'SUCURSALES', 0, 'GERENCIA');
INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Presentacion, Marca, Costo, Precio, MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, Grupo, Finalizado, Usuario) VALUES ('100005                   ', 'Aceite de girasol Campo Sur 900 ml', '900 ml', 'Campo Sur', 1500.39, 1852.98, 23.4999, 1667.68, 11.1498, 24, 0, 1, '2026-10-26', '2026-11-01', '2026-11-30', 'Ofertas de noviembre en sucursales', NULL, 'SUCURSALES', 0, 'GERENCIA');
INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Presentacion, Marca, Costo, Precio, MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, Grupo, Finalizado, Usuario) VALUES ('100002                   ', 'Aceite de girasol Estrella del Plata 1,5 L', '1,5 L', 'Estrella del Plata', 2519.47, 3653.23, 19.8347, 3470.57, 13.8430, 48, 24, 2, '2026-12-10', '2026-12-15', '2026-12-31', 'Ofertas de fin de año', '0001', NULL, 0, 'ADMIN');
INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Presentacion, Marca, Costo, Precio, MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, Grupo, Finalizado, Usuario) VALUES ('100006                   ', 'Aceite de girasol Campo Sur 1,5 L', '1,5 L', 'Campo Sur', 2295.07, 3327.85, 19.8347, 3161.46, 13.8432, 60, 30, 2, '2026-12-10', '2026-12-15', '2026-12-31', 'Ofertas de fin de año', '0001', NULL, 0, 'ADMIN');
INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Presentacion, Marca, Costo, Precio, MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, Grupo, Finalizado, Usuario) VALUES ('100007                   ', 'Aceite de oliva extra virgen Estrella del Plata 500 ml', '500 ml', 'Estrella del Plata', 5430.50, 7602.70, 15.7024, 7222.57, 9.9175, 12, 6, 2, '2026-12-10', '2026-12-15', '2026-12-31', 'Ofertas de fin de año', '0001', NULL, 0, 'ADMIN');
INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Presentacion, Marca, Costo, Precio, MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, Grupo, Finalizado, Usuario) VALUES ('100001                   ', 'Aceite de girasol Estrella del Plata 900 ml', '900 ml', 'Estrella del Plata', 1601.71, 2002.14, 25.0002, 1841.97, 15.0002, 120, 0, 3, '2026-12-11', '2026-12-14', '2027-01-10', 'Mayoristas: aceites', '0002', NULL, 0, 'VENTAS1');
INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Presentacion, Marca, Costo, Precio, MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, Grupo, Finalizado, Usuario) VALUES ('100008                   ', 'Aceite de oliva extra virgen Estrella del Plata 250 ml', '250 ml', 'Estrella del Plata', 2891.66, 3325.41, 15.0000, 3059.38, 5.8001, 40, 0, 3, '2026-12-11', '2026-12-14', '2027-01-10', 'Mayoristas: aceites', '0002', NULL, 0, 'VENTAS1');

-- Insert 1 was finalised: its offers stand in both lists of the group, in price class 5.
UPDATE V_MA_PRECIOS SET PRECIO5 = 1848.77, FHOFERTADESDE = '2026-11-01', FHOFERTAHASTA = '2026-11-30', IDINSERT = 1, DESDETRIGGER = 0 WHERE IDLISTA = '0004' AND IDARTICULO = '100001';
UPDATE V_MA_PRECIOS SET PRECIO5 = 1848.77, FHOFERTADESDE = '2026-11-01', FHOFERTAHASTA = '2026-11-30', IDINSERT = 1, DESDETRIGGER = 0 WHERE IDLISTA = '0005' AND IDARTICULO = '100001';
UPDATE V_MA_PRECIOS SET PRECIO5 = 1747.15, FHOFERTADESDE = '2026-11-01', FHOFERTAHASTA = '2026-11-30', IDINSERT = 1, DESDETRIGGER = 0 WHERE IDLISTA = '0004' AND IDARTICULO = '100003';
UPDATE V_MA_PRECIOS SET PRECIO5 = 1747.15, FHOFERTADESDE = '2026-11-01', FHOFERTAHASTA = '2026-11-30', IDINSERT = 1, DESDETRIGGER = 0 WHERE IDLISTA = '0005' AND IDARTICULO = '100003';
UPDATE V_MA_PRECIOS SET PRECIO5 = 1667.68, FHOFERTADESDE = '2026-11-01', FHOFERTAHASTA = '2026-11-30', IDINSERT = 1, DESDETRIGGER = 0 WHERE IDLISTA = '0004' AND IDARTICULO = '100005';
UPDATE V_MA_PRECIOS SET PRECIO5 = 1667.68, FHOFERTADESDE = '2026-11-01', FHOFERTAHASTA = '2026-11-30', IDINSERT = 1, DESDETRIGGER = 0 WHERE IDLISTA = '0005' AND IDARTICULO = '100005';

INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (1, 'SUCURSALES', '1,2');
INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (2, '0001', '1,2');
INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (3, '0002', '1');
-- Marked as the finalisation marks it, once its rows are in: a finalised Insert takes none.
UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = 1;

-- VENTAS1 is working on Insert 3 at CAJA01.
INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES ('FRIN', '0001', '00000003', 'X', 'CAJA01|VENTAS1');

-- An article lent out to a customer: the Insert's article cells do not find it. (Article 100001,
-- a line of the open Insert 3, is the one that the other open Inserts are warned about.)
UPDATE V_MA_ARTICULOS SET ENCOMODATO = 1 WHERE IDARTICULO = '100010';
