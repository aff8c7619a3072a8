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

-- What an outgoing movement takes from each row, between its two steps (always empty outside).
CREATE TABLE STK_TOMA_SALIDA (
    Fila INTEGER NOT NULL PRIMARY KEY,
    Toma FLOAT NOT NULL
);

CREATE TRIGGER TR_V_MV_STOCK_SALDOS AFTER INSERT ON V_MV_STOCK
WHEN NEW.IdArticulo <> '' AND NEW.IdDeposito <> '' AND NEW.Cantidad IS NOT NULL
BEGIN
    DELETE FROM STK_TOMA_SALIDA;
    -- Each row takes what the rows before it do not cover, up to its stock.
    INSERT INTO STK_TOMA_SALIDA (Fila, Toma)
    SELECT S.rowid,
           MIN(S.CANTIDAD, MAX(0, -NEW.Cantidad - IFNULL((
               SELECT SUM(P.CANTIDAD) FROM STK_SERIES_Y_LOTES P
               WHERE P.IDARTICULO = NEW.IdArticulo AND P.IdDeposito = NEW.IdDeposito AND P.CANTIDAD > 0
                 AND IFNULL(P.NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
                 AND IFNULL(P.NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI
                 AND (P.IdPosicion IS NULL, IFNULL(P.IdPosicion, ''), P.rowid)
                     < (S.IdPosicion IS NULL, IFNULL(S.IdPosicion, ''), S.rowid)), 0)))
    FROM STK_SERIES_Y_LOTES S
    WHERE NEW.Cantidad < 0 AND (NEW.NroLote <> '' OR NEW.NroSerie <> '')
      AND S.IDARTICULO = NEW.IdArticulo AND S.IdDeposito = NEW.IdDeposito AND S.CANTIDAD > 0
      AND IFNULL(S.NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
      AND IFNULL(S.NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI;
    UPDATE STK_SERIES_Y_LOTES
    SET CANTIDAD = CANTIDAD - (SELECT T.Toma FROM STK_TOMA_SALIDA T WHERE T.Fila = STK_SERIES_Y_LOTES.rowid)
    WHERE rowid IN (SELECT Fila FROM STK_TOMA_SALIDA WHERE Toma > 0);

    -- The rest (all of an incoming movement) on the row without position.
    UPDATE STK_SERIES_Y_LOTES
    SET CANTIDAD = CANTIDAD + NEW.Cantidad + IFNULL((SELECT SUM(Toma) FROM STK_TOMA_SALIDA), 0)
    WHERE rowid = (SELECT MIN(rowid) FROM STK_SERIES_Y_LOTES
                   WHERE IDARTICULO = NEW.IdArticulo AND IdDeposito = NEW.IdDeposito AND IdPosicion IS NULL
                     AND IFNULL(NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
                     AND IFNULL(NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI)
      AND (NEW.NroLote <> '' OR NEW.NroSerie <> '')
      AND NEW.Cantidad + IFNULL((SELECT SUM(Toma) FROM STK_TOMA_SALIDA), 0) <> 0;
    INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD)
    SELECT TRIM(NEW.IdArticulo), TRIM(NEW.IdDeposito), NULLIF(TRIM(NEW.NroLote), ''), NULLIF(TRIM(NEW.NroSerie), ''),
           NULL, NEW.Cantidad + IFNULL((SELECT SUM(Toma) FROM STK_TOMA_SALIDA), 0)
    WHERE (NEW.NroLote <> '' OR NEW.NroSerie <> '')
      AND NEW.Cantidad + IFNULL((SELECT SUM(Toma) FROM STK_TOMA_SALIDA), 0) <> 0
      AND NOT EXISTS (SELECT 1 FROM STK_SERIES_Y_LOTES
                      WHERE IDARTICULO = NEW.IdArticulo AND IdDeposito = NEW.IdDeposito AND IdPosicion IS NULL
                        AND IFNULL(NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
                        AND IFNULL(NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI);
    DELETE FROM STK_TOMA_SALIDA;
    -- A lot or serial holds what came into it: taking more is refused, whatever wrote it.
    SELECT RAISE(ABORT, 'Un lote o serie no puede sacar más de lo que tiene en un depósito.')
    WHERE NEW.Cantidad < 0 AND (NEW.NroLote <> '' OR NEW.NroSerie <> '')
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

    UPDATE STK_SALDOS_ARTICULOS SET STOCK = IFNULL(STOCK, 0) + NEW.Cantidad WHERE IDARTICULO = NEW.IdArticulo;
    INSERT INTO STK_SALDOS_ARTICULOS (IDARTICULO, PUNTOPEDIDO, STOCK)
    SELECT TRIM(NEW.IdArticulo), NULL, NEW.Cantidad
    WHERE NOT EXISTS (SELECT 1 FROM STK_SALDOS_ARTICULOS S WHERE S.IDARTICULO = NEW.IdArticulo);
END;
