-- The tables of the default lookups that no other area defines: customers, contacts, sellers,
-- technicians, maintenance plans, tasks, business units and warehouses.

-- Customers; CODIGO is the customer's account. Lookups leave out those with DADA_DE_BAJA 1.
CREATE TABLE VT_CLIENTES (
    CODIGO       VARCHAR(20) COLLATE CI_AI NOT NULL PRIMARY KEY,
    RAZON_SOCIAL VARCHAR(60) COLLATE CI_AI NULL,
    CONTACTO     VARCHAR(60) COLLATE CI_AI NULL,
    CUIT         VARCHAR(13) COLLATE CI_AI NULL,
    DOMICILIO    VARCHAR(60) COLLATE CI_AI NULL,
    LOCALIDAD    VARCHAR(40) COLLATE CI_AI NULL,
    TELEFONO     VARCHAR(30) COLLATE CI_AI NULL,
    DADA_DE_BAJA SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_VT_CLIENTES_RAZON_SOCIAL ON VT_CLIENTES (RAZON_SOCIAL);

-- People to contact at customers and suppliers.
CREATE TABLE MA_CONTACTOS (
    Codigo            INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre_y_Apellido VARCHAR(60) COLLATE CI_AI NULL,
    Domicilio         VARCHAR(60) COLLATE CI_AI NULL,
    Localidad         VARCHAR(40) COLLATE CI_AI NULL,
    Telefono          VARCHAR(30) COLLATE CI_AI NULL
);

CREATE TABLE V_TA_VENDEDORES (
    IDVENDEDOR VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    NOMBRE     VARCHAR(50) COLLATE CI_AI NULL
);

CREATE TABLE V_TA_TECNICOS (
    IDTECNICO VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    NOMBRE    VARCHAR(50) COLLATE CI_AI NULL
);

-- Maintenance plans sold with equipment.
CREATE TABLE V_MA_MANTENIMIENTOS (
    CODIGO      VARCHAR(10) COLLATE CI_AI NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(60) COLLATE CI_AI NULL
);

-- Service tasks that vouchers may carry. Exento 1: the task carries no VAT (Null: not set).
CREATE TABLE V_TA_Tareas (
    IdTarea     VARCHAR(10) COLLATE CI_AI NOT NULL PRIMARY KEY,
    Descripcion VARCHAR(60) COLLATE CI_AI NULL,
    Exento      BIT NULL
);

-- Business units (branches) of the company.
CREATE TABLE V_TA_UnidadNegocio (
    Codigo      VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    Descripcion VARCHAR(50) COLLATE CI_AI NULL
);

-- Warehouses, each belonging to a business unit.
CREATE TABLE V_TA_DEPOSITO (
    IdDeposito    VARCHAR(4) COLLATE CI_AI NOT NULL PRIMARY KEY,
    Descripcion   VARCHAR(50) COLLATE CI_AI NULL,
    UnidadNegocio VARCHAR(4) COLLATE CI_AI NULL
);
