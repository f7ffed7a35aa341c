// Drawing choices of a plotter device that the renderer honours.
#pragma once

class ZT_Plotter_Options {
  public:
    // Thick dots drawn as squares rather than discs.
    void set_fat_dots_as_squares(bool squares) noexcept { m_fat_dots_as_squares = squares; }
    bool fat_dots_as_squares() const noexcept { return m_fat_dots_as_squares; }

  private:
    bool m_fat_dots_as_squares = true;
};
