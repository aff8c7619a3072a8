-- The stock balances follow the movements: each movement written adds its signed quantity to the
-- balance of its lot or serial (the row without position), of its unit, of its quantity in units
-- (CantidadUD) and of the article, adding the rows that are missing. So the balances commit and
-- roll back with the movements that change them. Codes go into new rows trimmed, as they are
-- stored; a blank lot or serial is Null. A movement without article, warehouse or quantity moves no
-- balance.
CREATE TRIGGER TR_V_MV_STOCK_SALDOS AFTER INSERT ON V_MV_STOCK
WHEN NEW.IdArticulo <> '' AND NEW.IdDeposito <> '' AND NEW.Cantidad IS NOT NULL
BEGIN
    UPDATE STK_SERIES_Y_LOTES SET CANTIDAD = CANTIDAD + NEW.Cantidad
    WHERE rowid = (SELECT MIN(rowid) FROM STK_SERIES_Y_LOTES
                   WHERE IDARTICULO = NEW.IdArticulo AND IdDeposito = NEW.IdDeposito AND IdPosicion IS NULL
                     AND IFNULL(NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
                     AND IFNULL(NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI)
      AND (NEW.NroLote <> '' OR NEW.NroSerie <> '');
    INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD)
    SELECT TRIM(NEW.IdArticulo), TRIM(NEW.IdDeposito), NULLIF(TRIM(NEW.NroLote), ''), NULLIF(TRIM(NEW.NroSerie), ''),
           NULL, NEW.Cantidad
    WHERE (NEW.NroLote <> '' OR NEW.NroSerie <> '')
      AND NOT EXISTS (SELECT 1 FROM STK_SERIES_Y_LOTES
                      WHERE IDARTICULO = NEW.IdArticulo AND IdDeposito = NEW.IdDeposito AND IdPosicion IS NULL
                        AND IFNULL(NroLote, '') = IFNULL(NEW.NroLote, '') COLLATE CI_AI
                        AND IFNULL(NroSerie, '') = IFNULL(NEW.NroSerie, '') COLLATE CI_AI);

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
