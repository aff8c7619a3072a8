-- What the voucher selection dialog lists besides the voucher headers: vouchers of outside parties,
-- and the pending sources of a new voucher.

CREATE TABLE V_MV_CPTETERCEROS (
    ID            INTEGER PRIMARY KEY,
    TC            VARCHAR(4) COLLATE CI_AI NOT NULL,
    IdComprobante VARCHAR(13) COLLATE CI_AI NOT NULL,
    IdComplemento INTEGER NOT NULL DEFAULT 0,
    Fecha         DATETIME NULL,
    CUENTA        VARCHAR(20) COLLATE CI_AI NULL,
    Importe       MONEY NULL,
    FECHAENVIADO  DATETIME NULL,
    FECHARECIBIDO DATETIME NULL
);

-- Delivery notes neither finalised nor annulled, of sales and of purchases.
CREATE VIEW V_RemitosPendientes AS
    SELECT * FROM V_MV_CPTE WHERE TC = 'RM' AND FINALIZADA = 0 AND ANULADA = 0;
CREATE VIEW C_RemitosPendientes AS
    SELECT * FROM C_MV_CPTE WHERE TC = 'RMC' AND FINALIZADO = 0 AND ANULADA = 0;
-- Work orders likewise.
CREATE VIEW V_OT_Pendientes AS
    SELECT * FROM V_MV_CPTE WHERE TC = 'OT' AND FINALIZADA = 0 AND ANULADA = 0;
-- Approved budgets not finalised.
CREATE VIEW V_PR_PENDIENTES AS
    SELECT * FROM V_MV_CPTE WHERE TC = 'PR' AND APROBADO = 1 AND FINALIZADA = 0;
