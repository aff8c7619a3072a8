-- What the stock accounting entry reads: the account of each stock motive, and the cost-of-goods-sold
-- account of each sale motive.

-- Stock motives; CUENTACONTABLE is the contra account of the stock entry.
CREATE TABLE V_TA_MOTIVOSTOCK (
    IDMotivoStock  VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    DESCRIPCION    VARCHAR(50) COLLATE CI_AI NULL,
    CUENTACONTABLE VARCHAR(20) COLLATE CI_AI NULL
);

-- Sale motives, and the accounts a sale of each motive is booked to.
CREATE TABLE V_TA_MotivoVta (
    IDMotivoVta VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(50) COLLATE CI_AI NULL
);
CREATE TABLE V_TA_Input_Ventas (
    IdMotivoVta      VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    COSTO_MERCADERIA VARCHAR(20) COLLATE CI_AI NULL
);
