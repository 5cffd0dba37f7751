compilado
