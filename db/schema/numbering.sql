-- Voucher numbering: the numbering books of each voucher type, the tables the duplicate control
-- reads, accounting registers, the customers' VAT conditions, banks, chequebooks and cheques.

-- Numbering books: one row per book of a voucher type (CODIGO at key width 4, TALONARIO the book
-- order). For each letter the book issues: the issuing branch, the range, the next number to issue
-- (0 before the first) and the range's expiry (NULL: it does not expire). Externo: the type is
-- numbered outside these books; Modificanumeracion: the user may change the proposed number.
CREATE TABLE V_TA_CPTE (
    CODIGO                 VARCHAR(4) COLLATE CI_AI NOT NULL,
    TALONARIO              INTEGER NOT NULL,
    DESCRIPCION            VARCHAR(50) COLLATE CI_AI NULL,
    Letras                 VARCHAR(7) COLLATE CI_AI NULL,
    UNEGOCIO               VARCHAR(4) COLLATE CI_AI NULL,
    Externo                BIT NULL,
    Modificanumeracion     BIT NULL,
    SISTEMA                VARCHAR(20) COLLATE CI_AI NULL,
    Signo                  SMALLINT NULL,
    ES                     VARCHAR(1) COLLATE CI_AI NULL,
    fechahora_modificacion VARCHAR(14) COLLATE CI_AI NULL,
    A_SUC_DEFAULT  INTEGER NULL,
    A_NRO_DESDE    INTEGER NULL,
    A_NRO_HASTA    INTEGER NULL,
    A_ULTIMO_NRO   INTEGER NULL,
    VenceA         DATETIME NULL,
    B_SUC_DEFAULT  INTEGER NULL,
    B_NRO_DESDE    INTEGER NULL,
    B_NRO_HASTA    INTEGER NULL,
    B_ULTIMO_NRO   INTEGER NULL,
    VenceB         DATETIME NULL,
    C_SUC_DEFAULT  INTEGER NULL,
    C_NRO_DESDE    INTEGER NULL,
    C_NRO_HASTA    INTEGER NULL,
    C_ULTIMO_NRO   INTEGER NULL,
    VenceC         DATETIME NULL,
    E_SUC_DEFAULT  INTEGER NULL,
    E_NRO_DESDE    INTEGER NULL,
    E_NRO_HASTA    INTEGER NULL,
    E_ULTIMO_NRO   INTEGER NULL,
    VenceE         DATETIME NULL,
    R_SUC_DEFAULT  INTEGER NULL,
    R_NRO_DESDE    INTEGER NULL,
    R_NRO_HASTA    INTEGER NULL,
    R_ULTIMO_NRO   INTEGER NULL,
    VenceR         DATETIME NULL,
    X_SUC_DEFAULT  INTEGER NULL,
    X_NRO_DESDE    INTEGER NULL,
    X_NRO_HASTA    INTEGER NULL,
    X_ULTIMO_NRO   INTEGER NULL,
    VenceX         DATETIME NULL,
    M_SUC_DEFAULT  INTEGER NULL,
    M_NRO_DESDE    INTEGER NULL,
    M_NRO_HASTA    INTEGER NULL,
    M_ULTIMO_NRO   INTEGER NULL,
    VenceM         DATETIME NULL,
    PRIMARY KEY (CODIGO, TALONARIO)
);

-- Books kept per suite module (SISTEMA), read when a book is missing from V_TA_CPTE.
CREATE TABLE TA_Comprobantes (
    CODIGO                 VARCHAR(4) COLLATE CI_AI NOT NULL,
    TALONARIO              INTEGER NOT NULL,
    DESCRIPCION            VARCHAR(50) COLLATE CI_AI NULL,
    Letras                 VARCHAR(7) COLLATE CI_AI NULL,
    UNEGOCIO               VARCHAR(4) COLLATE CI_AI NULL,
    Externo                BIT NULL,
    Modificanumeracion     BIT NULL,
    SISTEMA                VARCHAR(20) COLLATE CI_AI NOT NULL,
    Signo                  SMALLINT NULL,
    ES                     VARCHAR(1) COLLATE CI_AI NULL,
    fechahora_modificacion VARCHAR(14) COLLATE CI_AI NULL,
    A_SUC_DEFAULT  INTEGER NULL,
    A_NRO_DESDE    INTEGER NULL,
    A_NRO_HASTA    INTEGER NULL,
    A_ULTIMO_NRO   INTEGER NULL,
    VenceA         DATETIME NULL,
    B_SUC_DEFAULT  INTEGER NULL,
    B_NRO_DESDE    INTEGER NULL,
    B_NRO_HASTA    INTEGER NULL,
    B_ULTIMO_NRO   INTEGER NULL,
    VenceB         DATETIME NULL,
    C_SUC_DEFAULT  INTEGER NULL,
    C_NRO_DESDE    INTEGER NULL,
    C_NRO_HASTA    INTEGER NULL,
    C_ULTIMO_NRO   INTEGER NULL,
    VenceC         DATETIME NULL,
    E_SUC_DEFAULT  INTEGER NULL,
    E_NRO_DESDE    INTEGER NULL,
    E_NRO_HASTA    INTEGER NULL,
    E_ULTIMO_NRO   INTEGER NULL,
    VenceE         DATETIME NULL,
    R_SUC_DEFAULT  INTEGER NULL,
    R_NRO_DESDE    INTEGER NULL,
    R_NRO_HASTA    INTEGER NULL,
    R_ULTIMO_NRO   INTEGER NULL,
    VenceR         DATETIME NULL,
    X_SUC_DEFAULT  INTEGER NULL,
    X_NRO_DESDE    INTEGER NULL,
    X_NRO_HASTA    INTEGER NULL,
    X_ULTIMO_NRO   INTEGER NULL,
    VenceX         DATETIME NULL,
    M_SUC_DEFAULT  INTEGER NULL,
    M_NRO_DESDE    INTEGER NULL,
    M_NRO_HASTA    INTEGER NULL,
    M_ULTIMO_NRO   INTEGER NULL,
    VenceM         DATETIME NULL,
    PRIMARY KEY (CODIGO, SISTEMA, TALONARIO)
);

-- Trips.
CREATE TABLE MV_VIAJES (
    TC            VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento INTEGER NOT NULL DEFAULT 0,
    Fecha         DATETIME NULL,
    PRIMARY KEY (TC, IDCOMPROBANTE, IdComplemento)
);

-- Stock movements: one row per movement line of a stock voucher. IDCOMPROBANTE is branch (4),
-- number (8) and letter, zero-filled. Cantidad is signed (positive in, negative out); Tc_Origen and
-- IdComprobante_Origen name the voucher the line came from (an order a delivery note delivers).
CREATE TABLE V_MV_STOCK (
    TC                   VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE        VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento        INTEGER NOT NULL DEFAULT 0,
    Secuencia            INTEGER NULL,
    Fecha                DATETIME NULL,
    IdCaja               VARCHAR(4) COLLATE CI_AI NULL,
    IdDeposito           VARCHAR(4) COLLATE CI_AI NULL,
    IDDEPOSITO_DESTINO   VARCHAR(4) COLLATE CI_AI NULL,
    IdArticulo           VARCHAR(25) COLLATE CI_AI NULL,
    Descripcion          VARCHAR(100) COLLATE CI_AI NULL,
    NroLote              VARCHAR(25) COLLATE CI_AI NULL,
    ControladoPor        VARCHAR(25) COLLATE CI_AI NULL,
    IdOrigen             VARCHAR(4) COLLATE CI_AI NULL,
    NroSerie             VARCHAR(25) COLLATE CI_AI NULL,
    IdUnidad             VARCHAR(4) COLLATE CI_AI NULL,
    Cantidad             FLOAT NULL,
    CantidadUD           FLOAT NULL,
    IdUnidadBase         VARCHAR(4) COLLATE CI_AI NULL,
    CuentaProveedor      VARCHAR(20) COLLATE CI_AI NULL,
    IdMotivoStock        VARCHAR(4) COLLATE CI_AI NULL,
    PrecioVenta          MONEY NULL,
    Importe_S_Iva        MONEY NULL,
    Costo                MONEY NULL,
    Impuestos            MONEY NULL,
    DtoItem              MONEY NULL,
    Tc_Origen            VARCHAR(4) COLLATE CI_AI NULL,
    IdComprobante_Origen VARCHAR(13) COLLATE CI_AI NULL,
    Id_Origen            INTEGER NULL,
    IVARI                MONEY NULL,
    IVARNI               MONEY NULL,
    IdTecnico            VARCHAR(4) COLLATE CI_AI NULL,
    EQUIV_UDBASE         FLOAT NULL,
    IDINSERT             INTEGER NULL,
    IDCOMPULSA           INTEGER NULL,
    Oferta               MONEY NULL,
    IdVendedor           VARCHAR(4) COLLATE CI_AI NULL,
    Importe_Ud           MONEY NULL,
    Ud_Pr                VARCHAR(4) COLLATE CI_AI NULL,
    UNEGOCIO             VARCHAR(4) COLLATE CI_AI NULL,
    ARTMONEDA            VARCHAR(4) COLLATE CI_AI NULL,
    ARTCOTIZACION        MONEY NULL,
    EnComodato           SMALLINT NULL
);
CREATE INDEX IX_V_MV_STOCK_Origen ON V_MV_STOCK (Tc_Origen, IdComprobante_Origen, IdArticulo);
CREATE INDEX IX_V_MV_STOCK_Comprobante ON V_MV_STOCK (TC, IDCOMPROBANTE);
-- A voucher's movements are written once: each takes the next number of the voucher (a transfer's
-- second side, a production order posted in stages and a components voucher go on after the
-- numbers already written), so a voucher posted again meets its own first number.
CREATE TRIGGER TR_V_MV_STOCK_UNA_VEZ BEFORE INSERT ON V_MV_STOCK
WHEN EXISTS (SELECT 1 FROM V_MV_STOCK M
             WHERE M.TC = NEW.TC AND M.IDCOMPROBANTE = NEW.IDCOMPROBANTE AND M.Secuencia = NEW.Secuencia)
BEGIN
    SELECT RAISE(ABORT, 'El comprobante ya tiene grabado su stock: no se graba dos veces.');
END;

-- Purchase voucher headers (CUENTA the supplier) and sales voucher headers (CUENTA the customer):
-- the amount, exchange rate and buyer's VAT condition; IdReparto the delivery state (-1 to deliver
-- by delivery notes, 0 prepared); TCORIGEN, COMPROBANTEORIGEN and COMPLEMENTOORIGEN the voucher it
-- was made from; Nombre the account's name, APROBADO, FINALIZADA/FINALIZADO and ANULADA the states the
-- voucher selection lists by; Garantia a purchase order under guarantee; FechaRecepcion the day a
-- purchase order was received (stock posting writes it once).
CREATE TABLE C_MV_CPTE (
    TC            VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento INTEGER NOT NULL DEFAULT 0,
    SUCURSAL      VARCHAR(4) COLLATE CI_AI NOT NULL,
    NUMERO        VARCHAR(8) COLLATE CI_AI NOT NULL,
    LETRA         VARCHAR(1) COLLATE CI_AI NOT NULL,
    ID            INTEGER NULL,
    CUENTA        VARCHAR(20) COLLATE CI_AI NULL,
    FECHA         DATETIME NULL,
    Importe       MONEY NULL,
    Cotizacion    MONEY NULL,
    CondicionIva  SMALLINT NULL,
    EnComodato    SMALLINT NULL,
    IdReparto     INTEGER NULL,
    ANULADA       SMALLINT NOT NULL DEFAULT 0,
    TCORIGEN          VARCHAR(4) COLLATE CI_AI NULL,
    COMPROBANTEORIGEN VARCHAR(13) COLLATE CI_AI NULL,
    COMPLEMENTOORIGEN INTEGER NULL,
    Nombre        VARCHAR(60) COLLATE CI_AI NULL,
    APROBADO      SMALLINT NOT NULL DEFAULT 0,
    FINALIZADO    SMALLINT NOT NULL DEFAULT 0,
    COMENTARIOS   VARCHAR(255) COLLATE CI_AI NULL,
    Garantia      SMALLINT NULL,
    FechaRecepcion DATETIME NULL,
    PRIMARY KEY (TC, IDCOMPROBANTE, IdComplemento)
);

CREATE TABLE V_MV_CPTE (
    TC            VARCHAR(4) COLLATE CI_AI NOT NULL,
    IDCOMPROBANTE VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento INTEGER NOT NULL DEFAULT 0,
    SUCURSAL      VARCHAR(4) COLLATE CI_AI NOT NULL,
    NUMERO        VARCHAR(8) COLLATE CI_AI NOT NULL,
    LETRA         VARCHAR(1) COLLATE CI_AI NOT NULL,
    ID            INTEGER NULL,
    CUENTA        VARCHAR(20) COLLATE CI_AI NULL,
    FECHA         DATETIME NULL,
    Importe       MONEY NULL,
    Cotizacion    MONEY NULL,
    CondicionIva  SMALLINT NULL,
    EnComodato    SMALLINT NULL,
    IdReparto     INTEGER NULL,
    ANULADA       SMALLINT NOT NULL DEFAULT 0,
    TCORIGEN          VARCHAR(4) COLLATE CI_AI NULL,
    COMPROBANTEORIGEN VARCHAR(13) COLLATE CI_AI NULL,
    COMPLEMENTOORIGEN INTEGER NULL,
    Nombre        VARCHAR(60) COLLATE CI_AI NULL,
    APROBADO      SMALLINT NOT NULL DEFAULT 0,
    FINALIZADA    SMALLINT NOT NULL DEFAULT 0,
    OBSERVACIONES VARCHAR(255) COLLATE CI_AI NULL,
    COMENTARIOS   VARCHAR(255) COLLATE CI_AI NULL,
    FechaPreparacion DATETIME NULL,
    PRIMARY KEY (TC, IDCOMPROBANTE, IdComplemento)
);

-- Accounting registers (subdiaries) and the register of each voucher type.
CREATE TABLE MA_SUBDIARIOS (
    CODIGO      VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(50) COLLATE CI_AI NULL
);
CREATE TABLE MA_SUBDIARIOSCOMPROBANTES (
    TC        VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    Subdiario VARCHAR(4) COLLATE CI_AI NULL
);

-- Further data of customer and supplier accounts: IVA is the VAT condition code.
CREATE TABLE MA_CUENTASADIC (
    Codigo VARCHAR(20) COLLATE CI_AI NOT NULL PRIMARY KEY,
    IVA    VARCHAR(4) COLLATE CI_AI NULL,
    CUIT   VARCHAR(13) COLLATE CI_AI NULL
);

-- Banks.
CREATE TABLE V_TA_BANCOS (
    IDBANCO     VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(50) COLLATE CI_AI NULL
);

-- The company's chequebooks: per bank and series the enabled range of cheque numbers (both ends
-- included), and the bank's current and deferred-cheque accounts. On a customer's server this
-- and the two cheque tables below are views of the treasury's tables.
CREATE TABLE V_TA_CTRL_CHEQUERAS (
    IdChequera          INTEGER PRIMARY KEY AUTOINCREMENT,
    IdBanco             VARCHAR(4) COLLATE CI_AI NOT NULL,
    SERIE               VARCHAR(8) COLLATE CI_AI NULL,
    Numero_Desde        INTEGER NULL,
    Numero_Hasta        INTEGER NULL,
    CuentaBanco         VARCHAR(20) COLLATE CI_AI NULL,
    CuentaBancoDiferido VARCHAR(20) COLLATE CI_AI NULL
);

-- Own cheques already issued, by bank account; NroComprobanteBancario is series "-" number.
CREATE TABLE V_ChequesFirmados (
    CUENTA                 VARCHAR(20) COLLATE CI_AI NOT NULL,
    NroComprobanteBancario VARCHAR(30) COLLATE CI_AI NOT NULL,
    Importe                MONEY NULL,
    Vencimiento            DATETIME NULL,
    PRIMARY KEY (CUENTA, NroComprobanteBancario)
);

-- Received cheques held in portfolio.
CREATE TABLE V_ChequesEnCartera (
    IdBanco                VARCHAR(4) COLLATE CI_AI NOT NULL,
    NroComprobanteBancario VARCHAR(30) COLLATE CI_AI NOT NULL,
    Importe                MONEY NULL,
    Vencimiento            DATETIME NULL,
    Clearing               SMALLINT NULL,
    Cuenta                 VARCHAR(20) COLLATE CI_AI NULL,
    CuentaOrigen           VARCHAR(20) COLLATE CI_AI NULL,
    ChPropio               BIT NULL,
    PRIMARY KEY (IdBanco, NroComprobanteBancario)
);
