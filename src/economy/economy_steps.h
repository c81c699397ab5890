#pragma once
// The economy's entry points as the turn and the menus call them:
//
//   step 1   BankInterest(empire, terms.interestRate)          bank_rules.h
//   step 6   PayBills(..., visitBank = [&] { VisitBank(empire, terms, out); }, out)
//   step 7   FoodStep(empire, context, out)                    food_market.h
//   step 10  BankStep(empire, context.bank, out)               bank.h
//   step 11  SpendingStep(empire, player, context, out)  frame/spending.h
//   main menu "Change your settings": PlayerPreferences(player)  preferences.h
//   start of day, after the Coordinator's aid: LotteryVisit(empire, out)
//            (does nothing while the resource "Lottery" is off)  lottery.h
//   idle routine and hourly maintenance: RegeneratePlanetMarket()
//            (the open galaxy's planet market)                   planet_market.h
//   maintenance and turn step 2: ProcessDueEvents() fires the delayed
//            events of "Data/Event", matured bonds among them     covert/event.h
//   start-up, before "Data/Event" is read: RegisterBankClasses()
//
// `context.economy` must be the galaxy-level economy that the play loop
// copies back after each step: the food market pays the Coordinator's share
// into it. Steps 7, 10 and 11 are interactive: the loop rewinds the step
// counter around them.
#include "economy/bank.h"
#include "economy/bank_investment.h"
#include "economy/bank_rules.h"
#include "economy/economy_context.h"
#include "economy/food_market.h"
#include "economy/lottery.h"
#include "economy/planet_market.h"
#include "economy/preferences.h"
#include "economy/rates.h"
