-- Price rows as the price lookup reads them: each row of V_MA_PRECIOS with its list's header and its
-- article. IDLISTA and IDARTICULO are the price table's own columns, so that one article in one list
-- is read through the table's key. The list header gives whether its prices include VAT (Null when
-- the header is missing); the price row gives its currency; the article, whether it is exempt and
-- its internal taxes.
CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS
SELECT P.IDARTICULO, P.IDLISTA, P.TIPOLISTA, C.NOMBRE AS NOMBRELISTA, C.GRUPO,
       A.DESCRIPCION AS DESCRIPCIONARTICULO, P.IDARTICULOPROVEEDOR, P.IDUNIDAD,
       P.COSTO, P.PRECIO1, P.PRECIO2, P.PRECIO3, P.PRECIO4, P.PRECIO5, P.PRECIO6, P.PRECIO7, P.PRECIO8,
       P.FHOFERTADESDE AS fhofertadesde, P.FHOFERTAHASTA AS fhofertahasta, P.IDINSERT,
       P.MONEDA AS IdMoneda, A.EXENTO AS Exento, C.CONIVA AS coniva, A.IMPUESTOS AS Impuestos, A.TASAIVA,
       P.FhDtoDesde, P.FhDtoHasta, P.Dto4, P.Dto5, P.Dto6, P.Dto7, P.Dto8, P.Dto9, P.Rec1, P.Rec2, P.Rec3
FROM V_MA_PRECIOS P
LEFT JOIN V_MA_PRECIOSCAB C ON C.IDLISTA = P.IDLISTA
LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = P.IDARTICULO;

-- The lists of a group, as the Insert window reads them.
CREATE INDEX IX_V_MA_PRECIOSCAB_GRUPO ON V_MA_PRECIOSCAB (GRUPO);
