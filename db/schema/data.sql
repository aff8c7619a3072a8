-- Users of the program. Nombre is the database user name; Administrador 1 gives full rights
-- (0 or Null: a restricted user whose reads of confidential tables go to their SS_ views).
-- Every text column compares as the server does: case, accents and trailing blanks ignored.
CREATE TABLE ta_usuarios (
    Nombre        VARCHAR(20) COLLATE CI_AI NOT NULL PRIMARY KEY,
    Administrador SMALLINT NULL,
    UNegocio      VARCHAR(4) COLLATE CI_AI NULL,
    VerProforma   SMALLINT NULL,
    V_Descuentos  SMALLINT NULL,
    sucot         VARCHAR(4) COLLATE CI_AI NULL,
    letot         VARCHAR(1) COLLATE CI_AI NULL
);
