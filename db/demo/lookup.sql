-- Demo rows of the default lookups' tables: customers (one of them no longer active), contacts,
-- sellers, technicians, maintenance plans, tasks (one exempt of VAT, one with the flag not set),
-- two business units and their warehouses.

INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, TELEFONO, DADA_DE_BAJA) VALUES ('CL0001', 'Almacén Don Ramón', 'Ramón Giménez', '20-17654321-4', 'Belgrano 845', 'Rosario', '0341 421-7788', 0);
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, TELEFONO, DADA_DE_BAJA) VALUES ('CL0002', 'Autoservicio La Esquina S.R.L.', 'Marta Sosa', '30-71555444-9', 'Bv. Oroño 1320', 'Rosario', '0341 447-1020', 0);
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, TELEFONO, DADA_DE_BAJA) VALUES ('CL0003', 'Supermercado El Trébol S.A.', 'Julián Ferreyra', '30-70222333-5', 'San Martín 560', 'Funes', '0341 493-5500', 0);
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, TELEFONO, DADA_DE_BAJA) VALUES ('CL0004', 'Kiosco O''Higgins', 'Lucía Pereyra', '27-28999111-2', 'O''Higgins 77', 'Villa Gobernador Gálvez', '0341 492-0011', 0);
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, TELEFONO, DADA_DE_BAJA) VALUES ('CL0005', 'Despensa Los Álamos', 'Héctor Núñez', '20-20111222-3', 'Mitre 1500', 'Pérez', '0341 495-3030', 1);

INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Telefono) VALUES ('Ramón Giménez', 'Belgrano 845', 'Rosario', '0341 421-7788');
INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Telefono) VALUES ('Marta Sosa', 'Bv. Oroño 1320', 'Rosario', '0341 447-1020');
INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Telefono) VALUES ('Julián Ferreyra', 'San Martín 560', 'Funes', '0341 493-5500');

INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('1', 'Carlos Medina');
INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('2', 'Silvina Acosta');
INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('3', 'Diego Romero');

INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('1', 'Pablo Herrera');
INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('2', 'Andrea Luna');

INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION) VALUES ('M01', 'Mantenimiento mensual de cámara de frío');
INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION) VALUES ('M02', 'Revisión trimestral de balanzas');

INSERT INTO V_TA_Tareas (IdTarea, Descripcion, Exento) VALUES ('T01', 'Entrega a domicilio', 0);
INSERT INTO V_TA_Tareas (IdTarea, Descripcion, Exento) VALUES ('T02', 'Armado de exhibidor', 1);
INSERT INTO V_TA_Tareas (IdTarea, Descripcion, Exento) VALUES ('T03', 'Calibración de balanza', NULL);

INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('1', 'Casa central Rosario');
INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('2', 'Sucursal Funes');

INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio) VALUES ('1', 'Depósito central', '1');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio) VALUES ('2', 'Depósito de frío', '1');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio) VALUES ('3', 'Depósito Funes', '2');
