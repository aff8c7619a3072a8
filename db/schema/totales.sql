-- Perceptions charged on sale vouchers: VAT and gross-income (IIBB). Percepcion is the percent;
-- no perception applies while the voucher's taxed net is not above MinimoNoImponible.
CREATE TABLE V_Ta_Percepcion (
    IdPercepcion      VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    Descripcion       VARCHAR(60) COLLATE CI_AI NULL,
    Percepcion        MONEY NULL,
    MinimoNoImponible MONEY NULL
);

-- A supplier's cascading purchase discounts (percents PorDto1 to PorDto5, applied one after the
-- other) for each purchase condition.
CREATE TABLE C_PROVEEDORES_CCOMPRA (
    IDPROVEEDOR     VARCHAR(20) COLLATE CI_AI NOT NULL,
    IDCOND_CPRA_VTA VARCHAR(4) COLLATE CI_AI NOT NULL,
    PorDto1         MONEY NULL,
    PorDto2         MONEY NULL,
    PorDto3         MONEY NULL,
    PorDto4         MONEY NULL,
    PorDto5         MONEY NULL,
    PRIMARY KEY (IDPROVEEDOR, IDCOND_CPRA_VTA)
);
