-- The stock balances follow the movements: each movement written adds its signed quantity to the
-- balance of its lot or serial, of its unit, of its quantity in units (CantidadUD) and of the
-- article, adding the rows that are missing. So the balances commit and roll back with the
-- movements that change them. Codes go into new rows trimmed, as they are stored; a blank lot or
-- serial is Null. A movement without article, warehouse or quantity moves no balance.
--
-- A movement names no position. One going out takes from the rows of its lot or serial that hold
-- stock, position by position (the stock in no position last), each down to zero; what they lack
-- would fall on the row without position, but a lot or serial gives no more than it holds: such a
-- movement is refused. One coming in goes to the row without position. So a unit taken from a
-- position is gone from it, and the choice dialogs never offer it again.

-- How much of the article's own unit one of its units holds: Multiplica / Divide, from its
-- equivalences either way round (the row from the unit to the article's first, as a conversion
-- reads them). The article's unit holds 1. A unit with no row here cannot count the article's stock.
-- Loading an order reads its arms one by one for all its lines (sentencias::unidadesDeLasLineas):
-- a change here is made there too.
CREATE VIEW STK_UNIDADES_ARTICULO AS
SELECT A.IDARTICULO AS IDARTICULO, A.IDUNIDAD AS IDUNIDAD, 1.0 AS Multiplica, 1.0 AS Divide, 0 AS Orden
FROM V_MA_ARTICULOS A WHERE TRIM(IFNULL(A.IDUNIDAD, '')) <> ''
UNION ALL
SELECT E.IdArticulo, E.IDUNIDAD, E.Coeficiente, 1.0, 1
FROM S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo AND A.IDUNIDAD = E.IDUNIDAD_EQUIV
WHERE E.Coeficiente <> 0
UNION ALL
SELECT E.IdArticulo, E.IDUNIDAD_EQUIV, 1.0, E.Coeficiente, 2
FROM S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo AND A.IDUNIDAD = E.IDUNIDAD
WHERE E.Coeficiente <> 0;

-- The movement being applied, in the article's unit (one row between the trigger's first and last
-- steps, always empty outside).
CREATE TABLE STK_MOVIDO (
    Cantidad FLOAT NOT NULL
);

-- What an outgoing movement takes from each row, between its two steps (always empty outside).
CREATE TABLE STK_TOMA_SALIDA (
    Fila INTEGER NOT NULL PRIMARY KEY,
    Toma FLOAT NOT NULL
);

CREATE TRIGGER TR_V_MV_STOCK_SALDOS AFTER INSERT ON V_MV_STOCK
WHEN NEW.IdArticulo <> '' AND NEW.IdDeposito <> '' AND NEW.Cantidad IS NOT NULL
BEGIN
    -- A movement in a unit other than the article's moves the article by what that unit holds of
    -- it; one in a unit the article cannot be counted in is refused. No unit, or an article
    -- without a unit of its own, counts as the article's unit.
    SELECT RAISE(ABORT, 'La unidad del movimiento no tiene equivalencia con la del artículo: no se grabó el stock.')
    WHERE TRIM(IFNULL(NEW.IdUnidad, '')) <> ''
      AND EXISTS (SELECT 1 FROM V_MA_ARTICULOS A
                  WHERE A.IDARTICULO = NEW.IdArticulo AND TRIM(IFNULL(A.IDUNIDAD, '')) <> '')
      AND NOT EXISTS (SELECT 1 FROM STK_UNIDADES_ARTICULO U
                      WHERE U.IDARTICULO = NEW.IdArticulo COLLATE CI_AI AND U.IDUNIDAD = NEW.IdUnidad COLLATE CI_AI);
    DELETE FROM STK_MOVIDO;
    INSERT INTO STK_MOVIDO (Cantidad)
    SELECT IFNULL((SELECT NEW.Cantidad * U.Multiplica / U.Divide FROM STK_UNIDADES_ARTICULO U
                   WHERE U.IDARTICULO = NEW.IdArticulo COLLATE CI_AI AND U.IDUNIDAD = NEW.IdUnidad COLLATE CI_AI
                   ORDER BY U.Orden LIMIT 1), NEW.Cantidad);
    DELETE FROM STK_TOMA_SALIDA;
    -- Each row takes what the rows before it do not cover, up to its stock.
    INSERT INTO STK_TOMA_SALIDA (Fila, Toma)
    SELECT S.rowid,
           MIN(S.CANTIDAD, MAX(0, -(SELECT Cantidad FROM STK_MOVIDO) - IFNULL((
               SELECT SUM(P.CANTIDAD) FROM STK_SERIES_Y_LOTES P
               WHERE P.IDARTICULO = NEW.IdArticulo AND P.IdDeposito = NEW.IdDeposito AND P.CANTIDAD > 0
                 AND IFNULL(P.NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
                 AND IFNULL(P.NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI
                 AND (P.IdPosicion IS NULL, IFNULL(P.IdPosicion, ''), P.rowid)
                     < (S.IdPosicion IS NULL, IFNULL(S.IdPosicion, ''), S.rowid)), 0)))
    FROM STK_SERIES_Y_LOTES S
    WHERE (SELECT Cantidad FROM STK_MOVIDO) < 0 AND (NEW.NroLote <> '' OR NEW.NroSerie <> '')
      AND S.IDARTICULO = NEW.IdArticulo AND S.IdDeposito = NEW.IdDeposito AND S.CANTIDAD > 0
      AND IFNULL(S.NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
      AND IFNULL(S.NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI;
    UPDATE STK_SERIES_Y_LOTES
    SET CANTIDAD = CANTIDAD - (SELECT T.Toma FROM STK_TOMA_SALIDA T WHERE T.Fila = STK_SERIES_Y_LOTES.rowid)
    WHERE rowid IN (SELECT Fila FROM STK_TOMA_SALIDA WHERE Toma > 0);

    -- The rest (all of an incoming movement) on the row without position.
    UPDATE STK_SERIES_Y_LOTES
    SET CANTIDAD = CANTIDAD + (SELECT Cantidad FROM STK_MOVIDO) + IFNULL((SELECT SUM(Toma) FROM STK_TOMA_SALIDA), 0)
    WHERE rowid = (SELECT MIN(rowid) FROM STK_SERIES_Y_LOTES
                   WHERE IDARTICULO = NEW.IdArticulo AND IdDeposito = NEW.IdDeposito AND IdPosicion IS NULL
                     AND IFNULL(NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
                     AND IFNULL(NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI)
      AND (NEW.NroLote <> '' OR NEW.NroSerie <> '')
      AND (SELECT Cantidad FROM STK_MOVIDO) + IFNULL((SELECT SUM(Toma) FROM STK_TOMA_SALIDA), 0) <> 0;
    INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD)
    SELECT TRIM(NEW.IdArticulo), TRIM(NEW.IdDeposito), NULLIF(TRIM(NEW.NroLote), ''), NULLIF(TRIM(NEW.NroSerie), ''),
           NULL, (SELECT Cantidad FROM STK_MOVIDO) + IFNULL((SELECT SUM(Toma) FROM STK_TOMA_SALIDA), 0)
    WHERE (NEW.NroLote <> '' OR NEW.NroSerie <> '')
      AND (SELECT Cantidad FROM STK_MOVIDO) + IFNULL((SELECT SUM(Toma) FROM STK_TOMA_SALIDA), 0) <> 0
      AND NOT EXISTS (SELECT 1 FROM STK_SERIES_Y_LOTES
                      WHERE IDARTICULO = NEW.IdArticulo AND IdDeposito = NEW.IdDeposito AND IdPosicion IS NULL
                        AND IFNULL(NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
                        AND IFNULL(NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI);
    DELETE FROM STK_TOMA_SALIDA;
    -- A lot or serial holds what came into it: taking more is refused, whatever wrote it.
    SELECT RAISE(ABORT, 'Un lote o serie no puede sacar más de lo que tiene en un depósito.')
    WHERE (SELECT Cantidad FROM STK_MOVIDO) < 0 AND (NEW.NroLote <> '' OR NEW.NroSerie <> '')
      AND (SELECT SUM(S.CANTIDAD) FROM STK_SERIES_Y_LOTES S
           WHERE S.IDARTICULO = NEW.IdArticulo AND S.IdDeposito = NEW.IdDeposito
             AND IFNULL(S.NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
             AND IFNULL(S.NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI) < -0.00005;

    -- The movement's unit, else the article's.
    UPDATE STK_SALDOS_UNIDADES SET STOCK = STOCK + NEW.Cantidad
    WHERE IDARTICULO = NEW.IdArticulo AND IDDEPOSITO = NEW.IdDeposito
      AND EQUIVALENCIA = COALESCE(NULLIF(TRIM(NEW.IdUnidad), ''),
                                  (SELECT A.IDUNIDAD FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = NEW.IdArticulo));
    INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK)
    SELECT TRIM(NEW.IdArticulo), U.Unidad, TRIM(NEW.IdDeposito), NEW.Cantidad
    FROM (SELECT TRIM(COALESCE(NULLIF(TRIM(NEW.IdUnidad), ''),
                               (SELECT A.IDUNIDAD FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = NEW.IdArticulo))) AS Unidad) U
    WHERE U.Unidad <> ''
      AND NOT EXISTS (SELECT 1 FROM STK_SALDOS_UNIDADES S
                      WHERE S.IDARTICULO = NEW.IdArticulo AND S.IDDEPOSITO = NEW.IdDeposito AND S.EQUIVALENCIA = U.Unidad);

    UPDATE STK_STOCK_UDKG SET CantidadUd = CantidadUd + NEW.CantidadUD
    WHERE IDARTICULO = NEW.IdArticulo AND IDDEPOSITO = NEW.IdDeposito AND NEW.CantidadUD IS NOT NULL;
    INSERT INTO STK_STOCK_UDKG (IDARTICULO, IDDEPOSITO, CantidadUd)
    SELECT TRIM(NEW.IdArticulo), TRIM(NEW.IdDeposito), NEW.CantidadUD
    WHERE NEW.CantidadUD IS NOT NULL
      AND NOT EXISTS (SELECT 1 FROM STK_STOCK_UDKG S WHERE S.IDARTICULO = NEW.IdArticulo AND S.IDDEPOSITO = NEW.IdDeposito);

    UPDATE STK_SALDOS_ARTICULOS SET STOCK = IFNULL(STOCK, 0) + (SELECT Cantidad FROM STK_MOVIDO) WHERE IDARTICULO = NEW.IdArticulo;
    INSERT INTO STK_SALDOS_ARTICULOS (IDARTICULO, PUNTOPEDIDO, STOCK)
    SELECT TRIM(NEW.IdArticulo), NULL, (SELECT Cantidad FROM STK_MOVIDO)
    WHERE NOT EXISTS (SELECT 1 FROM STK_SALDOS_ARTICULOS S WHERE S.IDARTICULO = NEW.IdArticulo);
    DELETE FROM STK_MOVIDO;
END;
