-- Stock balances by lot, series and position, by unit, and in units of the unit-kilogram mode;
-- the unit equivalences of each article and the components of recipe articles. Codes are stored
-- trimmed; the queries compare them in their key form (padded with blanks), equal under CI_AI.
-- The balances are kept by stock posting; the stock queries only read them.

-- One balance per article, warehouse, lot, series and position. A row without lot has NroLote
-- empty or Null; one without series, NroSerie Null.
CREATE TABLE STK_SERIES_Y_LOTES (
    IDARTICULO VARCHAR(25) COLLATE CI_AI NOT NULL,
    IdDeposito VARCHAR(4) COLLATE CI_AI NOT NULL,
    NroLote    VARCHAR(25) COLLATE CI_AI NULL,
    NroSerie   VARCHAR(25) COLLATE CI_AI NULL,
    IdPosicion VARCHAR(15) COLLATE CI_AI NULL,
    CANTIDAD   FLOAT NOT NULL DEFAULT 0
);
-- The lot balance of an article in a warehouse, and its lots in lot order for the proposal.
CREATE INDEX IX_STK_SERIES_Y_LOTES_LOTE ON STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, CANTIDAD);
CREATE INDEX IX_STK_SERIES_Y_LOTES_SERIE ON STK_SERIES_Y_LOTES (IDARTICULO, NroSerie);

-- The balance of an article in a warehouse in each of its units (EQUIVALENCIA).
CREATE TABLE STK_SALDOS_UNIDADES (
    IDARTICULO   VARCHAR(25) COLLATE CI_AI NOT NULL,
    EQUIVALENCIA VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDDEPOSITO   VARCHAR(4) COLLATE CI_AI NOT NULL,
    STOCK        FLOAT NOT NULL DEFAULT 0,
    PRIMARY KEY (IDARTICULO, EQUIVALENCIA, IDDEPOSITO)
);

-- In the unit-kilogram mode (USA_STK_STOCK_UDKG), the balance in units of an article in a
-- warehouse.
CREATE TABLE STK_STOCK_UDKG (
    IDARTICULO VARCHAR(25) COLLATE CI_AI NOT NULL,
    IDDEPOSITO VARCHAR(4) COLLATE CI_AI NOT NULL,
    CantidadUd FLOAT NOT NULL DEFAULT 0,
    PRIMARY KEY (IDARTICULO, IDDEPOSITO)
);

-- Unit equivalences: one IDUNIDAD of the article is Coeficiente of IDUNIDAD_EQUIV. A conversion
-- also reads a row the other way round.
CREATE TABLE S_TA_EQUIV (
    IdArticulo     VARCHAR(25) COLLATE CI_AI NOT NULL,
    IDUNIDAD       VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDUNIDAD_EQUIV VARCHAR(4) COLLATE CI_AI NOT NULL,
    Coeficiente    FLOAT NULL,
    PRIMARY KEY (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV)
);

-- The components of a recipe article: Cantidad of IdArticuloInsumo, in IdUnidadInsumo, per unit
-- of the article.
CREATE TABLE V_MA_INSUMOS (
    IDARTICULO       VARCHAR(25) COLLATE CI_AI NOT NULL,
    IdArticuloInsumo VARCHAR(25) COLLATE CI_AI NOT NULL,
    IdUnidadInsumo   VARCHAR(4) COLLATE CI_AI NULL,
    Cantidad         FLOAT NOT NULL DEFAULT 0,
    PRIMARY KEY (IDARTICULO, IdArticuloInsumo)
);

-- The balance of an article in each storage position of a warehouse, by lot: the rows of
-- STK_SERIES_Y_LOTES added up, so positions and lots have one balance. The row without position
-- (IDPOSICION Null) holds the article's stock in the warehouse that lies in no position; the unit
-- is the article's. Rows written here land in STK_SERIES_Y_LOTES.
CREATE VIEW AC_SALDOSLAYOUT AS
SELECT S.IdDeposito AS IDDEPOSITO, S.IDARTICULO AS IDARTICULO, S.IdPosicion AS IDPOSICION,
       NULLIF(S.NroLote, '') AS NROLOTE, A.IDUNIDAD AS IDUNIDADBASE, SUM(S.CANTIDAD) AS SALDO
FROM STK_SERIES_Y_LOTES S LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = S.IDARTICULO
GROUP BY S.IdDeposito, S.IDARTICULO, S.IdPosicion, NULLIF(S.NroLote, ''), A.IDUNIDAD;

CREATE TRIGGER TR_AC_SALDOSLAYOUT_ALTA INSTEAD OF INSERT ON AC_SALDOSLAYOUT
BEGIN
    INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD)
    VALUES (NEW.IDARTICULO, NEW.IDDEPOSITO, NEW.NROLOTE, NULL, NEW.IDPOSICION, IFNULL(NEW.SALDO, 0));
END;

CREATE TRIGGER TR_AC_SALDOSLAYOUT_BAJA INSTEAD OF DELETE ON AC_SALDOSLAYOUT
BEGIN
    DELETE FROM STK_SERIES_Y_LOTES
    WHERE IDARTICULO = OLD.IDARTICULO AND IdDeposito = OLD.IDDEPOSITO
      AND IFNULL(IdPosicion, '') = IFNULL(OLD.IDPOSICION, '') AND IFNULL(NroLote, '') = IFNULL(OLD.NROLOTE, '');
END;

-- A serial is one unit of goods: over every warehouse, lot and position its balance is 0 or 1, and
-- no warehouse holds less than none of it. A transfer takes it out of one warehouse before it
-- brings it into the other, so it passes; a second incoming is refused wherever it lands. With
-- serials typed as "serial*quantity" (ART_FormatoSerieAsterisco) a serial names a stack and may
-- hold more, never less than none.
CREATE TRIGGER TR_STK_SERIES_Y_LOTES_SERIE_ALTA AFTER INSERT ON STK_SERIES_Y_LOTES
WHEN NEW.NroSerie <> ''
BEGIN
    SELECT RAISE(ABORT, 'Una serie es una unidad: no puede estar en stock más de una vez entre todos los depósitos ni tener menos de ninguna en un depósito.')
    WHERE (SELECT SUM(S.CANTIDAD) FROM STK_SERIES_Y_LOTES S
           WHERE S.IDARTICULO = NEW.IDARTICULO AND S.IdDeposito = NEW.IdDeposito AND S.NroSerie = NEW.NroSerie) < 0
       OR ((SELECT SUM(S.CANTIDAD) FROM STK_SERIES_Y_LOTES S
            WHERE S.IDARTICULO = NEW.IDARTICULO AND S.NroSerie = NEW.NroSerie) > 1
           AND NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION C
                           WHERE C.CLAVE = 'ART_FormatoSerieAsterisco' AND UPPER(TRIM(C.VALOR)) = 'SI'));
END;

CREATE TRIGGER TR_STK_SERIES_Y_LOTES_SERIE_CAMBIO AFTER UPDATE ON STK_SERIES_Y_LOTES
WHEN NEW.NroSerie <> ''
BEGIN
    SELECT RAISE(ABORT, 'Una serie es una unidad: no puede estar en stock más de una vez entre todos los depósitos ni tener menos de ninguna en un depósito.')
    WHERE (SELECT SUM(S.CANTIDAD) FROM STK_SERIES_Y_LOTES S
           WHERE S.IDARTICULO = NEW.IDARTICULO AND S.IdDeposito = NEW.IdDeposito AND S.NroSerie = NEW.NroSerie) < 0
       OR ((SELECT SUM(S.CANTIDAD) FROM STK_SERIES_Y_LOTES S
            WHERE S.IDARTICULO = NEW.IDARTICULO AND S.NroSerie = NEW.NroSerie) > 1
           AND NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION C
                           WHERE C.CLAVE = 'ART_FormatoSerieAsterisco' AND UPPER(TRIM(C.VALOR)) = 'SI'));
END;
