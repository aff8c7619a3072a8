-- Per-program and per-user settings of windows and controls. The paged grid keeps its chosen
-- columns here: one row per program (its name and command text, never a password), database user
-- and NOMBRE "@KVODBGRID", VALOR holding the column list with "|" for its commas.
CREATE TABLE TA_CONFIG_FORM (
    FORMULARIO VARCHAR(100) COLLATE CI_AI NOT NULL,
    USUARIO    VARCHAR(50) COLLATE CI_AI NOT NULL,
    TIPOOBJETO VARCHAR(50) COLLATE CI_AI NULL,
    NOMBRE     VARCHAR(50) COLLATE CI_AI NOT NULL,
    PROPIEDAD  VARCHAR(50) COLLATE CI_AI NULL,
    DATAFIELD  VARCHAR(50) COLLATE CI_AI NULL,
    VALOR      VARCHAR(4000) COLLATE CI_AI NULL
);
CREATE INDEX IX_TA_CONFIG_FORM ON TA_CONFIG_FORM (FORMULARIO, USUARIO, NOMBRE);
