// Placeholder translation unit until the first testing helper exists.
