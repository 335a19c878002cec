zenClass Box { zenConstructor() {} zenConstructor() {} }
