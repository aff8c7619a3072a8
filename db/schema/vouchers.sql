-- Voucher entry grids and the loading of a source voucher into them.

-- The rows of a stored voucher, sales (V_) and purchases (C_; CUENTA the supplier): its tasks, its
-- articles and its remarks (TIPO_OBS 'OC': the other concepts). ID keeps the order they were entered.
-- An article row: Cantidad in IdUnidad; CantidadUd in the base unit IdUnidadBase; Equiv_UDBase the
-- unit's coefficient to the base unit; CANTIDADPREPARADA what was prepared of it; PALLETS the
-- preparation order; ESPESOR, Ancho, Ud_Pr and Importe_Ud the lumber measures and unit price.
CREATE TABLE V_MV_CPTETAREAS (
    ID                   INTEGER PRIMARY KEY AUTOINCREMENT,
    TC                   VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE        VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento        INTEGER NOT NULL DEFAULT 0,
    CUENTA               VARCHAR(20) COLLATE CI_AI NULL,
    IdTarea              VARCHAR(4) COLLATE CI_AI NULL,
    Descripcion          VARCHAR(100) COLLATE CI_AI NULL,
    Horas                FLOAT NULL,
    ValorHora            MONEY NULL,
    valorHora_S_Iva      MONEY NULL,
    Total                MONEY NULL,
    descripcionadicional VARCHAR(255) COLLATE CI_AI NULL,
    FechaEstInicio       DATETIME NULL,
    FechaEstFin          DATETIME NULL,
    IdTecnico            VARCHAR(4) COLLATE CI_AI NULL,
    FechaREALInicio      DATETIME NULL,
    FechaREALFin         DATETIME NULL,
    Prioridad            VARCHAR(10) COLLATE CI_AI NULL,
    Usuario              VARCHAR(20) COLLATE CI_AI NULL,
    FHPRESENTACION       DATETIME NULL,
    FHEMISION            DATETIME NULL,
    NROEXP               VARCHAR(20) COLLATE CI_AI NULL,
    FhEntrega            DATETIME NULL
);
CREATE INDEX IX_V_MV_CPTETAREAS ON V_MV_CPTETAREAS (TC, IDCOMPROBANTE);
CREATE TABLE V_MV_CPTEINSUMOS (
    ID                 INTEGER PRIMARY KEY AUTOINCREMENT,
    TC                 VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE      VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento      INTEGER NOT NULL DEFAULT 0,
    CUENTA             VARCHAR(20) COLLATE CI_AI NULL,
    Secuencia          INTEGER NULL,
    IdArticulo         VARCHAR(25) COLLATE CI_AI NOT NULL,
    Descripcion        VARCHAR(100) COLLATE CI_AI NULL,
    IdUnidad           VARCHAR(4) COLLATE CI_AI NULL,
    Cantidad           FLOAT NULL,
    CANTIDADPREPARADA  FLOAT NULL DEFAULT 0,
    PALLETS            INTEGER NULL,
    IdUnidadBase       VARCHAR(4) COLLATE CI_AI NULL,
    CantidadUd         FLOAT NULL,
    Equiv_UDBase       FLOAT NULL,
    Presentacion       VARCHAR(50) COLLATE CI_AI NULL,
    Importe            MONEY NULL,
    Importe_S_IVA      MONEY NULL,
    Costo              MONEY NULL,
    Impuestos          MONEY NULL,
    iTC                MONEY NULL,
    Total              MONEY NULL,
    TotalFinal         MONEY NULL,
    Exento             SMALLINT NULL,
    AlicIVA            MONEY NULL,
    PorcDto            MONEY NULL,
    IdLista            VARCHAR(4) COLLATE CI_AI NULL,
    IdDeposito         VARCHAR(4) COLLATE CI_AI NULL,
    Nro_Lote           VARCHAR(255) COLLATE CI_AI NULL,
    Nro_Serie          VARCHAR(255) COLLATE CI_AI NULL,
    ControladoPor      VARCHAR(25) COLLATE CI_AI NULL,
    IdOrigen           VARCHAR(4) COLLATE CI_AI NULL,
    Precio_Lista       MONEY NULL,
    CodigoArtProveedor VARCHAR(25) COLLATE CI_AI NULL,
    ESPESOR            FLOAT NULL,
    Ancho              FLOAT NULL,
    Ud_Pr              VARCHAR(4) COLLATE CI_AI NULL,
    Importe_Ud         MONEY NULL
);
CREATE INDEX IX_V_MV_CPTEINSUMOS ON V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IdArticulo);
CREATE TABLE V_MV_CPTE_Observ (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    TC            VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento INTEGER NOT NULL DEFAULT 0,
    CUENTA        VARCHAR(20) COLLATE CI_AI NULL,
    TIPO_OBS      VARCHAR(4) COLLATE CI_AI NULL,
    Observacion   VARCHAR(255) COLLATE CI_AI NULL,
    Importe       MONEY NULL,
    Importe_S_IVA MONEY NULL
);
CREATE INDEX IX_V_MV_CPTE_Observ ON V_MV_CPTE_Observ (TC, IDCOMPROBANTE);

CREATE TABLE C_MV_CPTETAREAS (
    ID                   INTEGER PRIMARY KEY AUTOINCREMENT,
    TC                   VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE        VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento        INTEGER NOT NULL DEFAULT 0,
    CUENTA               VARCHAR(20) COLLATE CI_AI NULL,
    IdTarea              VARCHAR(4) COLLATE CI_AI NULL,
    Descripcion          VARCHAR(100) COLLATE CI_AI NULL,
    Horas                FLOAT NULL,
    ValorHora            MONEY NULL,
    valorHora_S_Iva      MONEY NULL,
    Total                MONEY NULL,
    descripcionadicional VARCHAR(255) COLLATE CI_AI NULL,
    FechaEstInicio       DATETIME NULL,
    FechaEstFin          DATETIME NULL,
    IdTecnico            VARCHAR(4) COLLATE CI_AI NULL,
    FechaREALInicio      DATETIME NULL,
    FechaREALFin         DATETIME NULL,
    Prioridad            VARCHAR(10) COLLATE CI_AI NULL,
    Usuario              VARCHAR(20) COLLATE CI_AI NULL,
    FHPRESENTACION       DATETIME NULL,
    FHEMISION            DATETIME NULL,
    NROEXP               VARCHAR(20) COLLATE CI_AI NULL,
    FhEntrega            DATETIME NULL
);
CREATE INDEX IX_C_MV_CPTETAREAS ON C_MV_CPTETAREAS (TC, IDCOMPROBANTE);
CREATE TABLE C_MV_CPTEINSUMOS (
    ID                 INTEGER PRIMARY KEY AUTOINCREMENT,
    TC                 VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE      VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento      INTEGER NOT NULL DEFAULT 0,
    CUENTA             VARCHAR(20) COLLATE CI_AI NULL,
    Secuencia          INTEGER NULL,
    IdArticulo         VARCHAR(25) COLLATE CI_AI NOT NULL,
    Descripcion        VARCHAR(100) COLLATE CI_AI NULL,
    IdUnidad           VARCHAR(4) COLLATE CI_AI NULL,
    Cantidad           FLOAT NULL,
    CANTIDADPREPARADA  FLOAT NULL DEFAULT 0,
    PALLETS            INTEGER NULL,
    IdUnidadBase       VARCHAR(4) COLLATE CI_AI NULL,
    CantidadUd         FLOAT NULL,
    Equiv_UDBase       FLOAT NULL,
    Presentacion       VARCHAR(50) COLLATE CI_AI NULL,
    Importe            MONEY NULL,
    Importe_S_IVA      MONEY NULL,
    Costo              MONEY NULL,
    Impuestos          MONEY NULL,
    iTC                MONEY NULL,
    Total              MONEY NULL,
    TotalFinal         MONEY NULL,
    Exento             SMALLINT NULL,
    AlicIVA            MONEY NULL,
    PorcDto            MONEY NULL,
    IdLista            VARCHAR(4) COLLATE CI_AI NULL,
    IdDeposito         VARCHAR(4) COLLATE CI_AI NULL,
    Nro_Lote           VARCHAR(255) COLLATE CI_AI NULL,
    Nro_Serie          VARCHAR(255) COLLATE CI_AI NULL,
    ControladoPor      VARCHAR(25) COLLATE CI_AI NULL,
    IdOrigen           VARCHAR(4) COLLATE CI_AI NULL,
    Precio_Lista       MONEY NULL,
    CodigoArtProveedor VARCHAR(25) COLLATE CI_AI NULL,
    ESPESOR            FLOAT NULL,
    Ancho              FLOAT NULL,
    Ud_Pr              VARCHAR(4) COLLATE CI_AI NULL,
    Importe_Ud         MONEY NULL
);
CREATE INDEX IX_C_MV_CPTEINSUMOS ON C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IdArticulo);
CREATE TABLE C_MV_CPTE_Observ (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    TC            VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento INTEGER NOT NULL DEFAULT 0,
    CUENTA        VARCHAR(20) COLLATE CI_AI NULL,
    TIPO_OBS      VARCHAR(4) COLLATE CI_AI NULL,
    Observacion   VARCHAR(255) COLLATE CI_AI NULL,
    Importe       MONEY NULL,
    Importe_S_IVA MONEY NULL
);
CREATE INDEX IX_C_MV_CPTE_Observ ON C_MV_CPTE_Observ (TC, IDCOMPROBANTE);

-- Lines per printed sheet of a voucher type and letter.
CREATE TABLE TA_CONFIG_IMP_CPTE (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    TC         VARCHAR(4) COLLATE CI_AI NOT NULL,
    LETRA      VARCHAR(1) COLLATE CI_AI NULL,
    CANTLINEAS INTEGER NULL
);

-- One row per action on a voucher: A created, M changed, B removed; FECHAHORA "dd/mm/yy hh:mm".
CREATE TABLE V_MV_CPTEACCIONES (
    TC            VARCHAR(4) COLLATE CI_AI NOT NULL,
    IdComprobante VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento INTEGER NOT NULL DEFAULT 0,
    Tipo_accion   VARCHAR(1) COLLATE CI_AI NOT NULL,
    FECHAHORA     VARCHAR(14) COLLATE CI_AI NULL,
    Usuario       VARCHAR(50) COLLATE CI_AI NULL,
    PC            VARCHAR(50) COLLATE CI_AI NULL,
    SYSTEMUSER    VARCHAR(50) COLLATE CI_AI NULL,
    NUMEROASIENTO MONEY NULL
);

-- Real charges applied to an account, with what is left of each.
CREATE TABLE V_MV_CargosAplicados (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    CUENTA VARCHAR(20) COLLATE CI_AI NOT NULL,
    TC     VARCHAR(4) COLLATE CI_AI NULL,
    IDCOMPROBANTE VARCHAR(13) COLLATE CI_AI NULL,
    SALDO  MONEY NULL
);

-- One row per sales voucher and article (its first line), with the article's whole quantity on it.
-- Written without GROUP BY so that a query by voucher and article reads only its own lines.
CREATE VIEW VT_V_MV_CPTEINSUMOS_CONS2 AS
SELECT I.TC, I.IDCOMPROBANTE, I.IdComplemento, I.IDARTICULO,
       (SELECT SUM(J.CANTIDAD) FROM V_MV_CPTEINSUMOS J
        WHERE J.TC = I.TC AND J.IDCOMPROBANTE = I.IDCOMPROBANTE AND J.IdComplemento = I.IdComplemento
          AND J.IDARTICULO = I.IDARTICULO) AS CANTIDAD
FROM V_MV_CPTEINSUMOS I
WHERE I.ID = (SELECT MIN(K.ID) FROM V_MV_CPTEINSUMOS K
              WHERE K.TC = I.TC AND K.IDCOMPROBANTE = I.IDCOMPROBANTE AND K.IdComplemento = I.IdComplemento
                AND K.IDARTICULO = I.IDARTICULO);

-- What has been delivered against a voucher (movements that name it as their origin): what goes out
-- counts, what comes back against it (a return, a negative line) gives back what it returns, as a
-- negative line of a voucher made from it gives back what was applied. The components voucher "PE"
-- of a posting names the posted voucher too, but moves its recipe, not its lines; a transfer (its
-- movements name the other warehouse) moves the goods and delivers nothing.
-- Counted in the article's unit (as the balances are): a movement in another unit by what it holds of
-- the article's, one without a unit (or in a unit the article has no equivalence for) as it stands.
-- The factor is STK_UNIDADES_ARTICULO's, read arm by arm in its order: each arm then finds its row
-- by the article's key, where the compound view would be made whole for every movement.
CREATE VIEW VT_V_MV_Stock_Cons AS
SELECT M.Tc_Origen AS TC, M.IdComprobante_Origen AS IDCOMPROBANTE, M.IdArticulo AS IDARTICULO,
       -M.Cantidad * COALESCE(
         (SELECT 1.0 FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = M.IdArticulo AND A.IDUNIDAD = M.IdUnidad),
         (SELECT E.Coeficiente FROM S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo
            AND A.IDUNIDAD = E.IDUNIDAD_EQUIV WHERE E.IdArticulo = M.IdArticulo AND E.IDUNIDAD = M.IdUnidad AND E.Coeficiente <> 0 LIMIT 1),
         (SELECT 1.0 / E.Coeficiente FROM S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo
            AND A.IDUNIDAD = E.IDUNIDAD WHERE E.IdArticulo = M.IdArticulo AND E.IDUNIDAD_EQUIV = M.IdUnidad AND E.Coeficiente <> 0 LIMIT 1),
         1) AS CANTIDAD
FROM V_MV_STOCK M
WHERE M.Tc_Origen IS NOT NULL AND RTRIM(M.TC) <> 'PE' AND M.IDDEPOSITO_DESTINO IS NULL;

-- A voucher's article lines in the article's unit, counted the same way, for what is open of it.
CREATE VIEW VT_V_MV_CPTEINSUMOS_UDART AS
SELECT I.TC, I.IDCOMPROBANTE, I.IDARTICULO,
       I.Cantidad * COALESCE(
         (SELECT 1.0 FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = I.IDARTICULO AND A.IDUNIDAD = I.IdUnidad),
         (SELECT E.Coeficiente FROM S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo
            AND A.IDUNIDAD = E.IDUNIDAD_EQUIV WHERE E.IdArticulo = I.IDARTICULO AND E.IDUNIDAD = I.IdUnidad AND E.Coeficiente <> 0 LIMIT 1),
         (SELECT 1.0 / E.Coeficiente FROM S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo
            AND A.IDUNIDAD = E.IDUNIDAD WHERE E.IdArticulo = I.IDARTICULO AND E.IDUNIDAD_EQUIV = I.IdUnidad AND E.Coeficiente <> 0 LIMIT 1),
         1) AS CANTIDAD
FROM V_MV_CPTEINSUMOS I;

-- A voucher delivers no more of an article than its source ordered: whatever writes the goods going
-- out, however many programs at once, what has gone out against the source, less what came back,
-- stays within its quantity. A source without the article (or kept elsewhere) is not held to it,
-- and a movement that moves no stock is none.
CREATE TRIGGER TR_V_MV_STOCK_ENTREGA_ORIGEN AFTER INSERT ON V_MV_STOCK
WHEN NEW.Cantidad < 0 AND NEW.Tc_Origen <> '' AND NEW.IdComprobante_Origen <> '' AND NEW.IdArticulo <> ''
     AND NEW.IdDeposito <> '' AND NEW.IDDEPOSITO_DESTINO IS NULL AND RTRIM(NEW.TC) <> 'PE'
BEGIN
    SELECT RAISE(ABORT, 'Un renglón no puede entregar más de lo pendiente del comprobante del que se cargó.')
    WHERE (SELECT SUM(S.CANTIDAD) FROM VT_V_MV_Stock_Cons S
           WHERE S.TC = NEW.Tc_Origen AND S.IDCOMPROBANTE = NEW.IdComprobante_Origen AND S.IDARTICULO = NEW.IdArticulo)
          > (SELECT SUM(I.CANTIDAD) FROM VT_V_MV_CPTEINSUMOS_UDART I
             WHERE I.TC = NEW.Tc_Origen AND I.IDCOMPROBANTE = NEW.IdComprobante_Origen AND I.IDARTICULO = NEW.IdArticulo)
            + 0.00005;
END;

-- A transfer takes goods from one warehouse to another: one into itself moves nothing.
CREATE TRIGGER TR_V_MV_STOCK_TRANSFERENCIA BEFORE INSERT ON V_MV_STOCK
WHEN TRIM(NEW.IDDEPOSITO_DESTINO) = TRIM(NEW.IdDeposito) COLLATE CI_AI
BEGIN
    SELECT RAISE(ABORT, 'Una transferencia no puede salir de un depósito y entrar en el mismo.');
END;

-- What has been applied from a voucher: the article quantities of the vouchers made from it that
-- are not annulled, per source voucher and article.
CREATE VIEW VT_V_MV_INSUMOS_APLICACION AS
SELECT H.TCORIGEN AS TCO_ORIGEN, H.COMPROBANTEORIGEN AS IDCOMPROBANTEORIGEN, I.IDARTICULO,
       SUM(I.CANTIDAD) AS CantidadAplicada
FROM V_MV_CPTEINSUMOS I
JOIN V_MV_CPTE H ON H.TC = I.TC AND H.IDCOMPROBANTE = I.IDCOMPROBANTE AND H.IdComplemento = I.IdComplemento
WHERE H.ANULADA = 0 AND H.TCORIGEN IS NOT NULL
GROUP BY H.TCORIGEN, H.COMPROBANTEORIGEN, I.IDARTICULO;
