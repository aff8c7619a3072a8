-- The tables and views the list and tree lookup dialogs read and write: missing-article reports,
-- warehouse positions, cost centres, and the articles with their stock as the article lookups
-- show them.

-- Articles reported from a lookup as missing from stock (F12), one row per report.
CREATE TABLE V_MV_FALTANTES (
    IdFaltante  INTEGER PRIMARY KEY AUTOINCREMENT,
    FechaHora   DATETIME NULL,
    IdArticulo  VARCHAR(25) COLLATE CI_AI NULL,
    Descripcion VARCHAR(100) COLLATE CI_AI NULL,
    Usuario     VARCHAR(50) COLLATE CI_AI NULL
);

-- Storage positions of the warehouses. Codes nest by prefix ("A", "A01", "A0101"), so the tree
-- lookup shows them as a hierarchy; ORDENINGRESO is the order in which positions are filled.
CREATE TABLE MA_POSICIONES (
    IDPOSICION   VARCHAR(10) COLLATE CI_AI NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(50) COLLATE CI_AI NULL,
    IDDEPOSITO   VARCHAR(4) COLLATE CI_AI NULL,
    ORDENINGRESO INTEGER NOT NULL DEFAULT 0
);

-- Cost centres; codes nest by prefix like the accounts'.
CREATE TABLE TA_CCOSTO (
    CODIGO      VARCHAR(20) COLLATE CI_AI NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(60) COLLATE CI_AI NULL
);

-- The stock of each article over all warehouses and its re-order point, as the article lookups
-- colour their rows by it. An article without a row has neither.
CREATE TABLE STK_SALDOS_ARTICULOS (
    IDARTICULO  VARCHAR(25) COLLATE CI_AI NOT NULL PRIMARY KEY,
    PUNTOPEDIDO MONEY NULL,
    STOCK       MONEY NULL
);

-- The active and suspended articles with brand, family, prices, re-order point and stock.
CREATE VIEW STK_MA_ARTICULOS AS
SELECT A.IDARTICULO, A.DESCRIPCION, A.PRESENTACION, T.DESCRIPCION AS MARCA, F.DESCRIPCION AS FAMILIA,
       A.IDUNIDAD, A.PRECIO1, A.PRECIO2, A.PRECIO3, S.PUNTOPEDIDO, S.STOCK AS Stock, A.SUSPENDIDO
FROM V_MA_ARTICULOS A
LEFT JOIN V_TA_TIPOARTICULO T ON T.IDTIPO = A.IDTIPO
LEFT JOIN V_TA_FAMILIAS F ON F.IDFAMILIA = A.IDFAMILIA
LEFT JOIN STK_SALDOS_ARTICULOS S ON S.IDARTICULO = A.IDARTICULO;
