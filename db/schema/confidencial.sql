-- Confidential tables and the restricted SS_ views through which users who are not administrators
-- read them. On a customer's server the SS_ views are the suite's own, with its filters; here each
-- view shows its table whole, so that a restricted user's statements run. The views only shape what
-- the program shows: what a user may read is decided by the database's grants.

-- Cash desks.
CREATE TABLE V_TA_CAJAS (
    IDCajas       VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    DESCRIPCION   VARCHAR(50) COLLATE CI_AI NULL,
    UnidadNegocio VARCHAR(4) COLLATE CI_AI NULL
);

-- Accounting entry lines (one row per account and side of an entry).
CREATE TABLE MV_ASIENTOS (
    Cuenta              VARCHAR(20) COLLATE CI_AI NOT NULL,
    Secuencia           SMALLINT NOT NULL,
    Mes_Operativo       SMALLINT NULL,
    [Numero Asiento]    INTEGER NULL,
    Fecha               DATETIME NULL,
    FechaSubDiario      DATETIME NULL,
    Detalle             VARCHAR(100) COLLATE CI_AI NULL,
    TC                  VARCHAR(4) COLLATE CI_AI NOT NULL,
    SUCURSAL            VARCHAR(4) COLLATE CI_AI NOT NULL,
    NUMERO              VARCHAR(8) COLLATE CI_AI NOT NULL,
    LETRA               VARCHAR(1) COLLATE CI_AI NOT NULL,
    PERIODO             SMALLINT NULL,
    Tipo_Reg            VARCHAR(4) COLLATE CI_AI NULL,
    [DEBE-HABER]        VARCHAR(1) COLLATE CI_AI NOT NULL,
    FechaHora_Grabacion DATETIME NULL,
    USUARIO_LOGEADO     VARCHAR(50) COLLATE CI_AI NULL,
    Importe             MONEY NOT NULL DEFAULT 0,
    Moneda              VARCHAR(4) COLLATE CI_AI NULL,
    Cotizacion          MONEY NULL,
    CABImporte          MONEY NULL,
    CABCuenta           VARCHAR(20) COLLATE CI_AI NULL,
    CABNombre           VARCHAR(50) COLLATE CI_AI NULL,
    Unegocio            VARCHAR(4) COLLATE CI_AI NULL,
    IdCajas             VARCHAR(4) COLLATE CI_AI NULL,
    TC_ORIGEN           VARCHAR(4) COLLATE CI_AI NULL,
    CPTE_ORIGEN         VARCHAR(13) COLLATE CI_AI NULL,
    PRIMARY KEY (TC, SUCURSAL, NUMERO, LETRA, Cuenta, [DEBE-HABER], Secuencia)
);

-- Daily balances of the accounts, and the same per cost centre.
CREATE TABLE AC_CUENTASDIARIO (
    Cuenta VARCHAR(20) COLLATE CI_AI NOT NULL,
    Fecha  DATETIME NOT NULL,
    Debe   MONEY NOT NULL DEFAULT 0,
    Haber  MONEY NOT NULL DEFAULT 0,
    PRIMARY KEY (Cuenta, Fecha)
);

CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    Cuenta       VARCHAR(20) COLLATE CI_AI NOT NULL,
    CentroCosto  VARCHAR(10) COLLATE CI_AI NOT NULL,
    Fecha        DATETIME NOT NULL,
    Debe         MONEY NOT NULL DEFAULT 0,
    Haber        MONEY NOT NULL DEFAULT 0,
    PRIMARY KEY (Cuenta, CentroCosto, Fecha)
);

CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS;
CREATE VIEW SS_V_TA_DEPOSITO AS SELECT * FROM V_TA_DEPOSITO;
CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS;
CREATE VIEW SS_V_TA_FAMILIAS AS SELECT * FROM V_TA_FAMILIAS;
CREATE VIEW SS_V_TA_CAJAS AS SELECT * FROM V_TA_CAJAS;
CREATE VIEW SS_AC_CUENTASDIARIO AS SELECT * FROM AC_CUENTASDIARIO;
CREATE VIEW SS_AC_CUENTAS_DIARIO_CCOSTO AS SELECT * FROM AC_CUENTASDIARIO_CCOSTO;
