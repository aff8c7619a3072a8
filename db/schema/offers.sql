-- Inserts: one row per article line, the header repeated on every line of the Insert. ID is the
-- line's own key (the database numbers it); IDInsert the Insert number; Finalizado 1 once the
-- offers were written into the price lists. Dates are day-first texts typed by the user, stored
-- as dates.
CREATE TABLE V_MV_VOLANDA (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    IdArticulo          VARCHAR(25) COLLATE CI_AI NULL,
    DescripcionArticulo VARCHAR(100) COLLATE CI_AI NULL,
    Presentacion        VARCHAR(50) COLLATE CI_AI NULL,
    Marca               VARCHAR(50) COLLATE CI_AI NULL,
    Costo               MONEY NULL,
    Precio              MONEY NULL,
    MupAnterior         MONEY NULL,
    PrecioOferta        MONEY NULL,
    MupActual           MONEY NULL,
    Cantidad1           MONEY NOT NULL DEFAULT 0,
    Cantidad2           MONEY NOT NULL DEFAULT 0,
    Cantidad3           MONEY NOT NULL DEFAULT 0,
    Cantidad4           MONEY NOT NULL DEFAULT 0,
    Cantidad5           MONEY NOT NULL DEFAULT 0,
    Cantidad6           MONEY NOT NULL DEFAULT 0,
    Cantidad7           MONEY NOT NULL DEFAULT 0,
    Cantidad8           MONEY NOT NULL DEFAULT 0,
    Cantidad9           MONEY NOT NULL DEFAULT 0,
    Cantidad10          MONEY NOT NULL DEFAULT 0,
    IDInsert            INTEGER NOT NULL,
    Fechacarga          DATETIME NULL,
    VigenciaDesde       DATETIME NULL,
    VigenciaHasta       DATETIME NULL,
    Observaciones       VARCHAR(250) COLLATE CI_AI NULL,
    IdLista             VARCHAR(4) COLLATE CI_AI NULL,
    Grupo               VARCHAR(10) COLLATE CI_AI NULL,
    Finalizado          BIT NOT NULL DEFAULT 0,
    Usuario             VARCHAR(50) COLLATE CI_AI NULL
);
-- With Finalizado beside the Insert number, the guards below find a finalised line of an Insert
-- without reading every line of it: adding a line to a large open Insert stays one lookup.
CREATE INDEX IX_V_MV_VOLANDA_IDInsert ON V_MV_VOLANDA (IDInsert, Finalizado);
-- With the Insert beside the article, "is this article already in this Insert" is one lookup: the
-- bulk add asks it for every article it adds.
CREATE INDEX IX_V_MV_VOLANDA_IdArticulo ON V_MV_VOLANDA (IdArticulo, IDInsert);

-- A finalised Insert is a closed document, its offers published in the price lists: none of its
-- lines is added, changed, moved or deleted, whatever a program still showing it believes; only
-- the finalisation's own mark goes on. The Insert is finalised when any of its lines is (the
-- finalisation marks them all in one statement, and a marked line is never deleted, so the mark
-- cannot be lost). The mark goes on alone: a statement that marks a line of a finalised Insert
-- changes nothing else of it (texts compared as written, so a change of case or accents counts).
CREATE TRIGGER TR_V_MV_VOLANDA_FINALIZADO_UPD BEFORE UPDATE ON V_MV_VOLANDA
WHEN OLD.Finalizado = 1
  OR (EXISTS (SELECT 1 FROM V_MV_VOLANDA WHERE IDInsert IN (OLD.IDInsert, NEW.IDInsert) AND Finalizado = 1)
      AND (NEW.IDInsert <> OLD.IDInsert OR NEW.Finalizado = 0
           OR NEW.ID IS NOT OLD.ID COLLATE BINARY OR NEW.IdArticulo IS NOT OLD.IdArticulo COLLATE BINARY OR NEW.DescripcionArticulo IS NOT OLD.DescripcionArticulo COLLATE BINARY
           OR NEW.Presentacion IS NOT OLD.Presentacion COLLATE BINARY OR NEW.Marca IS NOT OLD.Marca COLLATE BINARY OR NEW.Costo IS NOT OLD.Costo COLLATE BINARY
           OR NEW.Precio IS NOT OLD.Precio COLLATE BINARY OR NEW.MupAnterior IS NOT OLD.MupAnterior COLLATE BINARY OR NEW.PrecioOferta IS NOT OLD.PrecioOferta COLLATE BINARY
           OR NEW.MupActual IS NOT OLD.MupActual COLLATE BINARY OR NEW.Cantidad1 IS NOT OLD.Cantidad1 COLLATE BINARY OR NEW.Cantidad2 IS NOT OLD.Cantidad2 COLLATE BINARY
           OR NEW.Cantidad3 IS NOT OLD.Cantidad3 COLLATE BINARY OR NEW.Cantidad4 IS NOT OLD.Cantidad4 COLLATE BINARY OR NEW.Cantidad5 IS NOT OLD.Cantidad5 COLLATE BINARY
           OR NEW.Cantidad6 IS NOT OLD.Cantidad6 COLLATE BINARY OR NEW.Cantidad7 IS NOT OLD.Cantidad7 COLLATE BINARY OR NEW.Cantidad8 IS NOT OLD.Cantidad8 COLLATE BINARY
           OR NEW.Cantidad9 IS NOT OLD.Cantidad9 COLLATE BINARY OR NEW.Cantidad10 IS NOT OLD.Cantidad10 COLLATE BINARY OR NEW.Fechacarga IS NOT OLD.Fechacarga COLLATE BINARY
           OR NEW.VigenciaDesde IS NOT OLD.VigenciaDesde COLLATE BINARY OR NEW.VigenciaHasta IS NOT OLD.VigenciaHasta COLLATE BINARY OR NEW.Observaciones IS NOT OLD.Observaciones COLLATE BINARY
           OR NEW.IdLista IS NOT OLD.IdLista COLLATE BINARY OR NEW.Grupo IS NOT OLD.Grupo COLLATE BINARY OR NEW.Usuario IS NOT OLD.Usuario COLLATE BINARY))
BEGIN
    SELECT RAISE(ABORT, 'El Insert esta finalizado: sus lineas no se modifican');
END;
CREATE TRIGGER TR_V_MV_VOLANDA_FINALIZADO_INS BEFORE INSERT ON V_MV_VOLANDA
WHEN EXISTS (SELECT 1 FROM V_MV_VOLANDA WHERE IDInsert = NEW.IDInsert AND Finalizado = 1)
BEGIN
    SELECT RAISE(ABORT, 'El Insert esta finalizado: no se le agregan lineas');
END;
CREATE TRIGGER TR_V_MV_VOLANDA_FINALIZADO_DEL BEFORE DELETE ON V_MV_VOLANDA
WHEN EXISTS (SELECT 1 FROM V_MV_VOLANDA WHERE IDInsert = OLD.IDInsert AND Finalizado = 1)
BEGIN
    SELECT RAISE(ABORT, 'El Insert esta finalizado: sus lineas no se borran');
END;

-- A line whose article has the Insert's offer published in a price list (a finalisation cut short
-- wrote it) stays while the offer does: deleted, the offer would stand in the lists with no line
-- that a later finalisation completes. The price rows are found by the article, a few per article.
CREATE TRIGGER TR_V_MV_VOLANDA_FINALIZADO_EN_CURSO_DEL BEFORE DELETE ON V_MV_VOLANDA
WHEN EXISTS (SELECT 1 FROM V_MA_PRECIOS WHERE IDARTICULO = OLD.IdArticulo AND +IDINSERT = OLD.IDInsert)
BEGIN
    SELECT RAISE(ABORT, 'La oferta del articulo esta publicada en las listas de precios: su linea no se borra');
END;
-- Nor does it move off its article or its Insert: the offer would stand under the old ones with no
-- line left to complete it. The code compared as the price rows compare it (a change of case only
-- still names the offer).
CREATE TRIGGER TR_V_MV_VOLANDA_FINALIZADO_EN_CURSO_UPD BEFORE UPDATE OF IdArticulo, IDInsert ON V_MV_VOLANDA
WHEN EXISTS (SELECT 1 FROM V_MA_PRECIOS WHERE IDARTICULO = OLD.IdArticulo AND +IDINSERT = OLD.IDInsert
             AND (NEW.IDInsert IS NOT OLD.IDInsert OR (IDARTICULO = NEW.IdArticulo) IS NOT 1))
BEGIN
    SELECT RAISE(ABORT, 'La oferta del articulo esta publicada en las listas de precios: su linea no cambia de articulo ni de Insert');
END;
-- Nor is its offer left at 0 or unknown: the next finalisation leaves such a line out, and the old
-- offer would stand in the lists under an Insert finalised without it.
CREATE TRIGGER TR_V_MV_VOLANDA_FINALIZADO_EN_CURSO_OFERTA BEFORE UPDATE OF PrecioOferta ON V_MV_VOLANDA
WHEN (NEW.PrecioOferta IS NULL OR NEW.PrecioOferta <= 0)
 AND EXISTS (SELECT 1 FROM V_MA_PRECIOS WHERE IDARTICULO = OLD.IdArticulo AND +IDINSERT = OLD.IDInsert)
BEGIN
    SELECT RAISE(ABORT, 'La oferta del articulo esta publicada en las listas de precios: no queda en 0 ni sin informar');
END;

-- The business units an Insert applies to: one row per Insert, replaced whole. IdLista is the
-- list code or the group name as a key of at least four characters; UNegocio the unit codes
-- joined by "," as the user gave them.
CREATE TABLE V_MV_VOLANDA_UNEG (
    IdInsert INTEGER NOT NULL PRIMARY KEY,
    IdLista  VARCHAR(10) COLLATE CI_AI NULL,
    UNegocio VARCHAR(250) COLLATE CI_AI NULL
);
CREATE INDEX IX_V_MV_VOLANDA_UNEG_IdLista ON V_MV_VOLANDA_UNEG (IdLista);

-- A finalised Insert's business units are those its offers were published for: its row is never
-- added, changed, moved away or deleted, nor another's moved onto its number.
CREATE TRIGGER TR_V_MV_VOLANDA_UNEG_FINALIZADO_INS BEFORE INSERT ON V_MV_VOLANDA_UNEG
WHEN EXISTS (SELECT 1 FROM V_MV_VOLANDA WHERE IDInsert = NEW.IdInsert AND Finalizado = 1)
BEGIN
    SELECT RAISE(ABORT, 'El Insert esta finalizado: sus unidades de negocio no se modifican');
END;
CREATE TRIGGER TR_V_MV_VOLANDA_UNEG_FINALIZADO_UPD BEFORE UPDATE ON V_MV_VOLANDA_UNEG
WHEN EXISTS (SELECT 1 FROM V_MV_VOLANDA WHERE IDInsert IN (OLD.IdInsert, NEW.IdInsert) AND Finalizado = 1)
BEGIN
    SELECT RAISE(ABORT, 'El Insert esta finalizado: sus unidades de negocio no se modifican');
END;
CREATE TRIGGER TR_V_MV_VOLANDA_UNEG_FINALIZADO_DEL BEFORE DELETE ON V_MV_VOLANDA_UNEG
WHEN EXISTS (SELECT 1 FROM V_MV_VOLANDA WHERE IDInsert = OLD.IdInsert AND Finalizado = 1)
BEGIN
    SELECT RAISE(ABORT, 'El Insert esta finalizado: sus unidades de negocio no se modifican');
END;

-- The last deletion of each Insert number: who deleted it ("workstation|user") and when, for a
-- program that still shows the Insert and would write to it.
CREATE TABLE V_MV_VOLANDA_BORRADOS (
    IdInsert INTEGER NOT NULL PRIMARY KEY,
    Usuario  VARCHAR(100) COLLATE CI_AI NULL,
    Fecha    VARCHAR(14) COLLATE CI_AI NULL
);

-- The article lines of the Inserts still open: an article may stand in one open Insert only.
CREATE VIEW Vt_MV_VOLANDA_abierto AS
SELECT * FROM V_MV_VOLANDA WHERE Finalizado = 0;

-- Daily sales per article and business unit, as the sales side records them: the source of the
-- Insert's profitability report.
CREATE TABLE V_MV_VENTASDIARIAS (
    IdArticulo VARCHAR(25) COLLATE CI_AI NOT NULL,
    Fecha      DATETIME NOT NULL,
    UNegocio   VARCHAR(4) COLLATE CI_AI NOT NULL,
    Cantidad   MONEY NOT NULL DEFAULT 0,
    Importe    MONEY NOT NULL DEFAULT 0,
    PRIMARY KEY (IdArticulo, Fecha, UNegocio)
);

-- The sales ranking the reports read: one row per article, day and business unit.
CREATE VIEW VT_RANKINGCONSUMO AS
SELECT IdArticulo AS IDARTICULO, Fecha AS FECHA, UNegocio AS UNEGOCIO, Cantidad AS CANTIDAD, Importe AS IMPORTE
FROM V_MV_VENTASDIARIAS;
