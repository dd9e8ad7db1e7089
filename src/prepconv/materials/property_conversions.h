// Conversions between material constants that the solver's material file
// needs: the clamped (constant strain) permittivity from the free one, and
// the imaginary loss parts of the clamped permittivity and permeability from
// the loss tangents.  All permittivities and permeabilities are absolute.
//
// Each conversion returns 0, or -1 when the compliance matrix is singular;
// the record is then left unchanged.  The operations run in a fixed order
// through the gnfo matrices, so a given record always gives the same bits.
#pragma once

#include "prepconv/model/material.h"

// eps_s = eps_t - D S^-1 D^T (all nine entries).
int calc_eps_s(material &m);
// eps_s_prime = -delta_d eps_t - (delta_m - 2 delta_p) D S^-1 D^T.
int calc_eps_s_prime_from_eps_t(material &m);
// As above with the free permittivity rebuilt as eps_s + D S^-1 D^T.
int calc_eps_s_prime_from_eps_s(material &m);
// Diagonal of the permeability loss part of a magnetostrictive material
// (transversely isotropic compliance built from s11h ... s44h).
int calc_mu_s_prime_from_mu_s(material &m);
