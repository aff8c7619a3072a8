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

-- The balance of an article in each storage position of a warehouse, by lot, in the unit it was
-- counted in (IDUNIDADBASE). The row without position (IDPOSICION Null) holds the article's stock
-- in the warehouse that lies in no position.
CREATE TABLE AC_SALDOSLAYOUT (
    IDDEPOSITO   VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDARTICULO   VARCHAR(25) COLLATE CI_AI NOT NULL,
    IDPOSICION   VARCHAR(15) COLLATE CI_AI NULL,
    NROLOTE      VARCHAR(25) COLLATE CI_AI NULL,
    IDUNIDADBASE VARCHAR(4) COLLATE CI_AI NULL,
    SALDO        FLOAT NULL
);
CREATE INDEX IX_AC_SALDOSLAYOUT ON AC_SALDOSLAYOUT (IDDEPOSITO, IDARTICULO, NROLOTE);
