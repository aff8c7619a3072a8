-- Demo rows of the lookup dialogs: the names of the price classes, stock and re-order points of
-- the articles, warehouse positions and cost centres.

INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio) VALUES
    ('Precios', 'NOM_PCLASE1', 'Mayorista', NULL, 0),
    ('Precios', 'NOM_PCLASE2', 'Minorista', NULL, 0),
    ('Precios', 'NOM_PCLASE3', 'Distribuidor', NULL, 0),
    ('Precios', 'NOM_PCLASE4', 'Supermercado', NULL, 0),
    ('Precios', 'NOM_PCLASE5', 'Contado', NULL, 0),
    ('Precios', 'NOM_PCLASE6', 'Tarjeta', NULL, 0),
    ('Precios', 'NOM_PCLASE7', 'Especial', NULL, 0),
    ('Precios', 'NOM_PCLASE8', 'Oferta', NULL, 0);

-- Every article but one in seven has a stock row; the rows cover the four stock levels.
INSERT INTO STK_SALDOS_ARTICULOS (IDARTICULO, PUNTOPEDIDO, STOCK)
SELECT IDARTICULO,
       CASE WHEN CAST(IDARTICULO AS INT) % 7 IN (0, 4) THEN 0 ELSE 12 END,
       CASE CAST(IDARTICULO AS INT) % 7
           WHEN 0 THEN 36 WHEN 1 THEN 48 WHEN 2 THEN 60 WHEN 3 THEN 5 WHEN 4 THEN 0 ELSE 12 END
FROM V_MA_ARTICULOS
WHERE CAST(IDARTICULO AS INT) % 7 <> 6;

INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION, IDDEPOSITO, ORDENINGRESO) VALUES
    ('A', 'Pasillo A', '1', 1),
    ('A01', 'Pasillo A, estantería 1', '1', 2),
    ('A0101', 'Pasillo A, estantería 1, nivel 1', '1', 3),
    ('A0102', 'Pasillo A, estantería 1, nivel 2', '1', 4),
    ('A02', 'Pasillo A, estantería 2', '1', 5),
    ('B', 'Pasillo B', '1', 6),
    ('B01', 'Pasillo B, estantería 1', '1', 7),
    ('F', 'Cámara de frío', '2', 8),
    ('F01', 'Cámara de frío, rack 1', '2', 9);

INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES
    ('1', 'Administración'),
    ('2', 'Comercial'),
    ('21', 'Ventas mayoristas'),
    ('22', 'Ventas minoristas'),
    ('3', 'Logística'),
    ('31', 'Depósito central'),
    ('32', 'Reparto');
