-- Voucher entry grids and loading a source voucher: the voucher types the grids are laid out for.
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, Letras, UNEGOCIO, Externo, Modificanumeracion, SISTEMA,
    X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES
    ('NP', 1, 'Notas de pedido', 'X', NULL, 0, 0, 'VENTAS', 1, 1, 99999999, 20),
    ('OP', 1, 'Ordenes de preparacion', 'X', NULL, 0, 0, 'VENTAS', 1, 1, 99999999, 1),
    ('OT', 1, 'Ordenes de trabajo', 'X', NULL, 0, 0, 'VENTAS', 1, 1, 99999999, 1),
    ('FP', 1, 'Facturas a pagar', 'X', NULL, 0, 0, 'VENTAS', 1, 1, 99999999, 1),
    ('DVPE', 1, 'Devoluciones de pedidos', 'X', NULL, 0, 0, 'STOCK', 1, 1, 99999999, 1),
    ('RMC', 1, 'Remitos de compra', 'X', NULL, 0, 0, 'COMPRAS', 1, 1, 99999999, 1);
