-- Voucher numbers in use, shared by the voucher numbering and the Insert reservations: a number
-- recorded by a voucher type's duplicate control (USUARIO empty), or an Insert number reserved by
-- a user (TC 'FRIN', branch '0001', LETRA 'X', USUARIO "workstation|user"; NULL once released).
CREATE TABLE V_MV_CTROL_CPTE (
    TC       VARCHAR(4) COLLATE CI_AI NOT NULL,
    SUCURSAL VARCHAR(4) COLLATE CI_AI NOT NULL,
    NUMERO   VARCHAR(8) COLLATE CI_AI NOT NULL,
    LETRA    VARCHAR(1) COLLATE CI_AI NOT NULL,
    USUARIO  VARCHAR(100) COLLATE CI_AI NULL,
    PRIMARY KEY (TC, SUCURSAL, NUMERO, LETRA)
);
