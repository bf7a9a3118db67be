"""The machinery behind ./test, ./run, ./bench and ./fuzz."""
