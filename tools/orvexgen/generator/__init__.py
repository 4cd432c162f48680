"""The schema generator: schema loading and checks, field kinds, C++ emission."""
