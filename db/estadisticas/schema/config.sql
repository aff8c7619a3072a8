-- The statistics database's own settings (the command time-out of the suite's programs, key
-- TIMEOUT in group BaseDeDatos), with the same shape as the business database's.
CREATE TABLE TA_CONFIGURACION (
    Grupo           VARCHAR(50) COLLATE CI_AI NULL,
    CLAVE           VARCHAR(50) COLLATE CI_AI NOT NULL PRIMARY KEY,
    VALOR           VARCHAR(255) COLLATE CI_AI NULL,
    ValorAux        VARCHAR(255) COLLATE CI_AI NULL,
    PoliticaNegocio BIT NULL
);
