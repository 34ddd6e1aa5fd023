#!/usr/bin/env python3
"""Draws the authorisation-failed window's mark (run once; the output is kept in the tree)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import Canvas, cross, hexrgba, save  # noqa: E402


def main():
    c = Canvas(32, 32)
    c.circle(16, 16, 15, hexrgba("#FF5555"))
    cross(c, 16, 16, 6, 2.6, hexrgba("#FFFFFF"))
    save("res_login/cannot_connect.png", c)


if __name__ == "__main__":
    main()
