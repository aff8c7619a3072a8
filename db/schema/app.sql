-- The suite's settings: one row per key. CargaConfiguracion reads them at start-up through Cfg;
-- the other windows read their own keys the same way. VALOR and ValorAux are texts ("SI"/"NO",
-- numbers with "." as the point, colours as BGR numbers).
CREATE TABLE TA_CONFIGURACION (
    Grupo           VARCHAR(50) COLLATE CI_AI NULL,
    CLAVE           VARCHAR(50) COLLATE CI_AI NOT NULL PRIMARY KEY,
    VALOR           VARCHAR(255) COLLATE CI_AI NULL,
    ValorAux        VARCHAR(255) COLLATE CI_AI NULL,
    PoliticaNegocio BIT NULL
);

-- The main menu's entries: Clave is the task key, Nombre its display name, Proceso the executable
-- or executables the entry runs (names separated by blanks, commas or semicolons).
CREATE TABLE TA_MENU (
    Clave   VARCHAR(20) COLLATE CI_AI NOT NULL PRIMARY KEY,
    Nombre  VARCHAR(60) COLLATE CI_AI NULL,
    Proceso VARCHAR(255) COLLATE CI_AI NULL
);

-- The tasks of each user: a user may run the programs of the menu entries of its tasks.
CREATE TABLE TA_TAREAS (
    USUARIO VARCHAR(50) COLLATE CI_AI NOT NULL,
    TAREA   VARCHAR(20) COLLATE CI_AI NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
);

-- One row per program run: who ran which program from which workstation, under which task, and
-- when it started and ended (texts dd/mm/yy hh:mm; EGRESO stays NULL until the program closes).
CREATE TABLE Control_Acceso (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    Maquina       VARCHAR(50) COLLATE CI_AI NULL,
    Usuario       VARCHAR(50) COLLATE CI_AI NULL,
    Formulario    VARCHAR(50) COLLATE CI_AI NULL,
    Tarea         VARCHAR(60) COLLATE CI_AI NULL,
    Ingreso       VARCHAR(14) COLLATE CI_AI NULL,
    NombreUsuario VARCHAR(50) COLLATE CI_AI NULL,
    EGRESO        VARCHAR(14) COLLATE CI_AI NULL
);
CREATE INDEX IX_Control_Acceso_Usuario ON Control_Acceso (Usuario, Ingreso);
